#pragma once

#include <QString>

// The computer a record came from, without giving away its machine id: a SHA-256 of
// /etc/machine-id together with the program's name, as hexadecimal.
namespace Computer {
QString sleutel();
// The piece, for tests: the key for the contents of a machine-id file (empty when there is none).
QString sleutelVan(const QByteArray& machineId);
} // namespace Computer
