// A screen of one trade subsystem including another's file: the layering check must name it.
#include "sales/dcinv.h"
#include "labour/workorders.h"
