// The member size file: rounding, one- and two-line members, the rewritten layout.
#include <gtest/gtest.h>
