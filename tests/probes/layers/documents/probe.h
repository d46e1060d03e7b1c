// The shared layer including a trade subsystem's file: the layering check must name it.
#pragma once
#include "../purchase/purchorder.h"
