// The main of the GoogleTest programs. Every Qt program calls
// setlocale(LC_ALL, "") as it starts, so the code under test runs in the
// user's locale, where printf and strtod may write and read a decimal
// comma; the tests run there too, rather than in the C locale a program
// starts in, and the test command runs them again under a comma locale.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
