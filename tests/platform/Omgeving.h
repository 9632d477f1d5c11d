#pragma once

#include <QByteArray>
#include <QMap>

// Sets or unsets environment variables for one test and restores them afterwards; a null value
// unsets.
class Omgeving {
public:
    void zet(const char* naam, const QByteArray& waarde)
    {
        if (!oud_.contains(naam))
            oud_.insert(naam, qEnvironmentVariableIsSet(naam) ? qgetenv(naam) : QByteArray());
        if (waarde.isNull())
            qunsetenv(naam);
        else
            qputenv(naam, waarde);
    }
    ~Omgeving()
    {
        for (auto it = oud_.cbegin(); it != oud_.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }

private:
    QMap<QByteArray, QByteArray> oud_;
};
