#pragma once

#include "Oefenmodel.h"

// One child's practice as every game screen of that child shares it: the model of what the child can,
// whether the child's sums are made to measure, and whether the game reads aloud to the child.
struct Leerling {
    Oefenmodel model;
    bool opMaat = false;
    bool voorlezen = false;
};
