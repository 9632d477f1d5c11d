"""The game's text files: help, usage agreement, credits line and starting scores."""
import os

HELP = """\
WELKOM BIJ REKEN-UIL !

Met Reken-uil oefen je het optellen onder elkaar.
Twee getallen staan boven elkaar,
met hun som eronder.

In elke kolom is een cijfer verstopt
achter een groen vraagteken.
Kun jij raden welk cijfer daar hoort ?

ZO SPEEL JE

Klik eerst op een groen vraagteken.
Het vraagteken wordt blauw.
Klik daarna bij de gele knopjes
op het cijfer dat daar hoort.

Goed ? Dan zie je het cijfer staan
en krijg je er 1 punt bij.
Fout ? Dan gaat er 1 punt af
en wordt het vraagteken rood.
Je krijgt dan een tip die je helpt.
Probeer het gewoon nog eens !
Je punten zakken nooit onder nul.

Zijn alle vraagtekens goed ingevuld ?
Dan is de som opgelost
en krijg je een nieuwe som.

SPELEN MET HET TOETSENBORD

Met Tab, Shift+Tab en de pijltjestoetsen
zet je een groene ring om een vraagteken.
Spatie of Enter kiest dat vraagteken.
Typ dan het cijfer met de toetsen 0 tot 9,
bovenaan of op het cijferblok.

DE KNOPPEN ONDERAAN

Info (Ctrl+I) : wie heeft Reken-uil gemaakt ?
Muziek (Ctrl+M) : de muziek aan of uit.
Ander liedje (Ctrl+N) : een ander muziekje.
Help (F1) : deze uitleg.
Puntenbord (Ctrl+P) : de vijf beste resultaten.
Instellingen (Ctrl+,) : kies 3, 4 of 5 cijfers.
Afsluiten (Ctrl+Q) : stoppen met spelen.

Bij de instellingen kies je met de pijltjes
3, 4 of 5 cijfers. Enter sluit ze weer.
Met het vinkje Sommen op maat kiest
Reken-uil sommen die bij jou passen:
niet te makkelijk en niet te moeilijk,
vanaf de volgende som.
Met het vinkje Voorlezen leest Reken-uil
de uitleg, de tips en de felicitatie voor.
Het puntenbord sluit je met Enter of Escape.
Het info-scherm sluit je met Enter, Escape
of Alt+A. Met Tab ga je er naar de links,
en Enter opent de link.
Deze uitleg sluit je met Escape.

HET PUNTENBORD

Na elke opgeloste som kijkt Reken-uil
of je bij de vijf beste resultaten hoort.
Dan komt je naam op het puntenbord,
met je sommen, je cijfers en je punten.

VOOR DE OUDERS

Reken-uil oefent het cijferend optellen
met onthouden, op het eigen tempo van uw kind.
Begin met 3 cijfers en kies meer cijfers
als het goed gaat.
Alles kan ook zonder muis,
met de toetsen die hierboven staan.
Onder deze uitleg verschijnt de knop Sluiten
zodra de hele tekst voorbij is gekomen.

Veel plezier en succes !
"""

AGREEMENT = """\
GEBRUIKSOVEREENKOMST REKEN-UIL

Reken-uil is een rekenspel van KLAVER. Door het programma te gebruiken, gaat u akkoord met de volgende afspraken.

1. Gebruik thuis en op school
U mag Reken-uil gratis gebruiken, thuis en op school. U mag het programma installeren op zoveel computers als u wilt en kopieën geven aan familie, vrienden, leerlingen en collega's, zolang u het programma ongewijzigd en volledig doorgeeft.

2. Geen verkoop
Het is niet toegestaan Reken-uil te verkopen of er op een andere manier geld voor te vragen.

3. Geen garantie
Reken-uil wordt aangeboden zoals het is. KLAVER heeft het programma met zorg gemaakt, maar geeft geen garantie dat het foutloos werkt of geschikt is voor elk doel. KLAVER is niet aansprakelijk voor schade die ontstaat door het gebruik van het programma.

4. Privacy
Reken-uil verstuurt geen gegevens. De namen en punten op het puntenbord blijven op uw eigen computer.

5. Contact
Heeft u een vraag, een idee of een opmerking? Wij horen het graag.
E-mail : info@klaver-educatief.nl
Website : https://www.klaver-educatief.nl

Veel reken- en speelplezier!
Het KLAVER-team
"""

CREDITS = "Met dank aan : Anouk, Bram, Fleur, Jesse, Lotte en Noah"

SCORES = [("UIL", 12, 4, 25), ("KLAVERTJE", 10, 3, 20), ("SPRINGMUIS", 8, 4, 15),
          ("REKENKAT", 6, 5, 10), ("VROLIJKE VOS", 3, 3, 5)]


def _write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("utf-8"))


def make_all(data):
    _write(os.path.join(data, "Help.txt"), HELP.rstrip("\n").split("\n"))
    with open(os.path.join(data, "Overeenkomst.txt"), "wb") as f:
        f.write(AGREEMENT.encode("utf-8"))
    with open(os.path.join(data, "Dank.txt"), "wb") as f:  # one line, no line end
        f.write(CREDITS.encode("utf-8"))
    lines = []
    for name, sums, digits, points in SCORES:
        lines += [name, f" {sums} ", f" {digits} ", f" {points} "]
    _write(os.path.join(data, "Rekenuil.sco"), lines)
