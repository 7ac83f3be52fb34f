// The simulated Mac's Apple Shortcuts tool (sim_child_processes.h says how it is told the
// desktop's shortcuts). No Qt: it starts and ends quickly, and leaks nothing a sanitizer reports.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Splits a variable at its newlines: "A\nB" gives A and B. Unset or empty gives no entries, while
// a trailing newline adds an empty last one.
std::vector<std::string> lines(const char* variable) {
    std::vector<std::string> result;
    const char* text = std::getenv(variable);
    if (!text || !*text) return result;
    std::string all(text);
    std::size_t from = 0;
    while (true) {
        const std::size_t end = all.find('\n', from);
        result.push_back(all.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) return result;
        from = end + 1;
    }
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& n : names)
        if (n == name) return true;
    return false;
}

// Bytes are read as unsigned so that those from 0x80 up aren't taken for control characters; UTF-8
// text passes through unchanged.
std::string jsonString(const char* text) {
    std::string out = "\"";
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        if (*c == '"' || *c == '\\') {
            out += '\\';
            out += char(*c);
        } else if (*c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", *c);
            out += escaped;
        } else {
            out += char(*c);
        }
    }
    return out + "\"";
}

// Appends one JSON array per call, without the program's name, such as ["run","Demo"]. A log that
// can't be opened is ignored and doesn't affect the exit code.
void log(int argc, char** argv) {
    const char* path = std::getenv("OVINTA_SIM_SHORTCUTS_LOG");
    if (!path || !*path) return;
    std::string line = "[";
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ',';
        line += jsonString(argv[i]);
    }
    line += "]\n";
    if (FILE* f = std::fopen(path, "a")) {
        std::fputs(line.c_str(), f);
        std::fclose(f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Logged first, so that calls that fail or hang are on record too.
    log(argc, argv);
    const std::vector<std::string> names = lines("OVINTA_SIM_SHORTCUTS");
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        for (const auto& name : names) std::printf("%s\n", name.c_str());
        return 0;
    }
    // Arguments after the name are accepted and play no part beyond the log.
    if (argc >= 3 && std::strcmp(argv[1], "run") == 0) {
        if (!contains(names, argv[2])) return 1;
        // pause() returns after a handled signal, hence the loop: the process stays until a signal
        // ends it. A hanging shortcut must also be in the main list, or the check above exits
        // first.
        if (contains(lines("OVINTA_SIM_SHORTCUTS_HANGING"), argv[2]))
            while (true) pause();
        return 0;
    }
    return 1;
}
