#pragma once
// Runs the built varnock-cli with arguments and standard input, and collects
// its standard output, standard error and exit status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace cli_test {

struct Run {
    std::string out;
    std::string err;
    int status = -1;
};

inline std::string temp_path(const char* tag)
{
    std::string path = std::string("/tmp/varnock-cli-test-") + tag + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0)
        close(fd);
    return path;
}

inline std::string read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Where the program's standard output goes: a file the run collects, a full
// device (/dev/full), or nowhere (closed).
enum class Output { Collected, Full, Closed };

inline Run run_cli(const std::vector<std::string>& args, const std::string& input = {},
                   Output output = Output::Collected)
{
    const std::string in = temp_path("in"), out = temp_path("out"), err = temp_path("err");
    write_file(in, input);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    if (output == Output::Closed)
        posix_spawn_file_actions_addclose(&actions, 1);
    else
        posix_spawn_file_actions_addopen(
            &actions, 1, output == Output::Full ? "/dev/full" : out.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_TRUNC, 0);

    std::vector<std::string> all{VARNOCK_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    Run run;
    pid_t pid;
    if (posix_spawn(&pid, VARNOCK_CLI, &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = read_file(out);
    run.err = read_file(err);
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

// Standard output of a shell command line, or nullopt when it cannot run.
inline std::optional<std::string> output_of(const std::string& command)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.append(buf, n);
    return pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

// The text without its blanks and line breaks, as a PDF's text may break a
// long line anywhere.
inline std::string unspaced(std::string text)
{
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

// What a text says in figures: each run of digits, with its decimals.
inline std::vector<std::string> figures_of(const std::string& text)
{
    std::vector<std::string> out;
    const std::regex figure("[0-9]+(\\.[0-9]+)?");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), figure);
         it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

} // namespace cli_test
