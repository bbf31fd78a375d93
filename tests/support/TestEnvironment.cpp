// Gives every test program the folders of this build as environment
// variables (ORVEL_TEST_DATA, ORVEL_SOURCE_DIR, ORVEL_BIN_DIR), unless the
// caller already set them. Tests read them with getenv.
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("ORVEL_TEST_DATA", ORVEL_TEST_DATA_DEFAULT, 0);
    setenv("ORVEL_SOURCE_DIR", ORVEL_SOURCE_DIR_DEFAULT, 0);
    setenv("ORVEL_BIN_DIR", ORVEL_BIN_DIR_DEFAULT, 0);
  }
};

const TestEnvironment gTestEnvironment;

}  // namespace
