#pragma once

#include "FamilyBRadio.h"

// Family C speaks family B's link block for block; it differs only in what
// its memory holds.
class FamilyCRadio : public FamilyBRadio {
public:
    using FamilyBRadio::FamilyBRadio;
};
