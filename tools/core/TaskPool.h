// Runs independent jobs on a few worker threads. Every job writes its own files, so the output does
// not depend on the number of workers or the order in which they finish.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace jigsaw::tools {

class TaskPool {
public:
    struct Job {
        std::string name;
        std::function<void()> run;
    };

    // Runs every job; returns the messages of the jobs that threw (empty when all succeeded).
    static std::vector<std::string> Run(const std::vector<Job>& jobs, int workers);
    // A sensible default worker count for this machine.
    static int DefaultWorkers();
};

}  // namespace jigsaw::tools
