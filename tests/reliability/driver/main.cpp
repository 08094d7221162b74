// The program the kill test kills: kill_session DATA_DIR JOURNAL. It plays the session on the store in
// DATA_DIR and appends the number of each step to JOURNAL once that step's saves have returned.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "reliability/KillSession.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kill_session DATA_DIR JOURNAL\n");
        return 2;
    }
    const int journal = open(argv[2], O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (journal < 0) return 1;
    const auto note = [journal](int _step) {
        const std::string line = std::to_string(_step) + "\n";
        return write(journal, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    };
    kill_session::Begin(argv[1]);
    kill_session::FirstStart();
    if (!note(0)) return 1;
    for (int i = 1; i <= kill_session::STEPS; ++i) {
        kill_session::Step(i);
        if (!note(i)) return 1;
    }
    kill_session::End();
    close(journal);
    return 0;
}
