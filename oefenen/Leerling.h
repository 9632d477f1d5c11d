#pragma once

#include "Oefenmodel.h"

// One child's practice as every game screen of that child shares it: the model of what the child can,
// and whether the child's sums are made to measure.
struct Leerling {
    Oefenmodel model;
    bool opMaat = false;
};
