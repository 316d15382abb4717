#pragma once

#include <functional>
#include <string>

namespace marivelt::testing {

// Whether the tests run as the superuser, whom permission bits do not stop.
bool runningAsSuperuser();

// Runs `action` as a user without special rights and returns the message
// of the FileError it threw, or "" when it threw none. As the superuser it
// runs in a child process as "nobody", which owns none of the test's files;
// otherwise it runs here, as the owner of every file the test made.
std::string fileErrorAsOrdinaryUser(const std::function<void()>& action);

}  // namespace marivelt::testing
