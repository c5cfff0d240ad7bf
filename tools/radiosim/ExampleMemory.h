#pragma once

#include <QByteArray>
#include <QString>

// What a new radio holds: the image that its family's program writes for the
// family's default model with a few example channels and settings, so that a
// first read shows a radio rather than an erased memory.
namespace example {

// family "A", "B" or "C"; modelCode names family A's model (others have one
// default). Empty when the code names no model of the family.
QByteArray Memory(const QString &family, unsigned char modelCode);

} // namespace example
