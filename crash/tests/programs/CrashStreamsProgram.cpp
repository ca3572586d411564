// Started with standard descriptors closed, as some launchers start the
// game: once the statics are built (the crash reporter's pipe made) they
// lead to /dev/null, and the pipe has numbers of its own.
//   crash_streams_program            runs itself with 0, 1 and 2 closed, then
//                                    with 0 and 2, and prints what each saw
//   crash_streams_program <fd>       the run: where 0, 1 and 2 lead, written
//                                    to the descriptor <fd> it was given
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Link(int fd)
{
    char path[64], target[512];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(path, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string("closed");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        std::string seen;
        for (int fd = 0; fd <= 2; ++fd)
            seen += Link(fd) + "\n";
        const int out = std::atoi(argv[1]);
        return out > 2 && ::write(out, seen.data(), seen.size()) == ssize_t(seen.size()) ? 0 : 1;
    }
    const std::vector<std::vector<int>> cases = {{0, 1, 2}, {0, 2}};
    int failed = 0;
    for (const std::vector<int>& closed : cases) {
        int fds[2];
        if (::pipe(fds) != 0)
            return 1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            for (int fd : closed)
                ::close(fd);
            const std::string out = std::to_string(fds[1]);
            ::execl(argv[0], argv[0], out.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::string said = "closed";
        for (int fd : closed)
            said.append(" ").append(std::to_string(fd));
        said += ":";
        FILE* in = ::fdopen(fds[0], "r");
        char line[512];
        for (int fd = 0; fd <= 2 && in && std::fgets(line, sizeof line, in); ++fd) {
            std::string target(line);
            if (!target.empty() && target.back() == '\n')
                target.pop_back();
            bool wasClosed = false;
            for (int c : closed)
                wasClosed = wasClosed || c == fd;
            said.append(" ").append(!wasClosed && target == Link(fd) ? std::string("kept") : target);
        }
        if (in)
            std::fclose(in);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failed;
        std::printf("%s\n", said.c_str());
    }
    return failed;
}
