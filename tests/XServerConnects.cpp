// The test's X server answers every connection, however often its clients
// come and go: several processes open the display, make one round trip and
// close it again, many times, as a test's short clients (xdotool, xprop,
// xwd) do between the program's starts. A server that resets when its last
// client leaves drops a client that connects meanwhile, and the program or
// the screen reader started next then finds no display.
// Usage: x_server_connects PROCESSES ROUNDS (under with_xvfb.sh)
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// Connections of one process that were refused, dropped or never answered.
int lostConnections(int rounds)
{
    int lost = 0;
    for (int i = 0; i < rounds; ++i) {
        Display* display = XOpenDisplay(nullptr);
        if (!display) {
            ++lost;
            continue;
        }
        XSync(display, False);
        XCloseDisplay(display);
    }
    return lost;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROCESSES ROUNDS\n", argv[0]);
        return 2;
    }
    const int processes = std::atoi(argv[1]);
    const int rounds = std::atoi(argv[2]);
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t child = fork();
        if (child == 0)
            _exit(lostConnections(rounds) > 0 ? 1 : 0);
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        children.push_back(child);
    }
    int failed = 0;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failed;
    }
    std::printf("%d of %d processes lost a connection to %s (%d rounds each)\n", failed, processes,
                std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "no display", rounds);
    return failed == 0 ? 0 : 1;
}
