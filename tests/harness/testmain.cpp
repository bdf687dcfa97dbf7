// Test main of the test programs that need no window system (offscreen platform).
#include "testenv.h"

int main(int argc, char **argv)
{
    return zv::testing::runTests(argc, argv);
}
