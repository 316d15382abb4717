/*
 * Runs an action and returns the message of the FileError it throws, as an ordinary user would get
 * it. The superuser's rights bypass file permissions, so when the effective user is the superuser
 * the action runs in a forked child. That child becomes "nobody" and sends the message back
 * through a pipe.
 */
#include "ordinary_user.hpp"

#include "files/file_error.hpp"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace marivelt::testing {
namespace {

// Empty when nothing is thrown. Any other std::exception is prefixed so it cannot pass for a
// FileError message.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("not a FileError: ") + error.what();
    }
    return {};
}

// The child drops every right of the superuser, runs the action and sends
// back its message through a pipe.
std::string messageFromChild(const std::function<void()>& action) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "pipe failed";
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return "fork failed";
    }
    if (child == 0) {
        ::close(channel[0]);
        const passwd* nobody = ::getpwnam("nobody");
        const uid_t user = nobody != nullptr ? nobody->pw_uid : 65534;
        const gid_t group = nobody != nullptr ? nobody->pw_gid : 65534;
        std::string message;
        // Groups are dropped before the group id, and both before the user id, since once the user
        // id changes the process may no longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0) {
            message = "could not become nobody";
        } else {
            message = messageOf(action);
        }
        const bool sent = ::write(channel[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[4096];
    // End of file comes once the child exits, because the parent has already closed its own write
    // end.
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that fails or dies by signal makes the message start with "the child failed: ".
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? message : "the child failed: " + message;
}

}  // namespace

bool runningAsSuperuser() { return ::geteuid() == 0; }

std::string fileErrorAsOrdinaryUser(const std::function<void()>& action) {
    return runningAsSuperuser() ? messageFromChild(action) : messageOf(action);
}

}  // namespace marivelt::testing
