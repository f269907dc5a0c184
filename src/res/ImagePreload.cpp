/*
 * Decodes a list of image files on background threads so the loading thread can collect finished
 * images by path. start() builds one job per readable file, sorted largest first, and launches
 * workers that claim queued jobs in that order. take() either waits for a worker's result or
 * decodes a still-queued job itself. One mutex guards all job state, and stop() joins the workers
 * before dropping the jobs.
 */
#include "res/ImagePreload.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace wirl {
namespace {

// A job moves from Queued to Running to Done, and only whoever finds it Queued sets Running, so
// each file is decoded once. taken marks the image as handed out, even when it was null.
struct Job {
    enum State { Queued, Running, Done };
    std::filesystem::path file;
    std::uintmax_t bytes = 0;
    State state = Queued;
    bool taken = false;
    std::unique_ptr<sf::Image> image; // null when decoding failed
};

struct Preload {
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::unique_ptr<Job>> jobs; // largest first
    std::size_t next = 0;                   // no job before this one is still queued
    bool stopping = false;
    std::vector<std::thread> workers;

    ~Preload() { stop(); }

    // Workers are joined outside the lock because each needs the mutex to publish its result and
    // to see stopping. A worker finishes the file it holds, then returns.
    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        for (std::thread& t : workers) t.join();
        std::lock_guard lock(mutex);
        workers.clear();
        jobs.clear();
        next = 0;
        // Reset so a later start() can run workers again on the same shared instance.
        stopping = false;
    }

    void decode(Job& job) {
        auto image = std::make_unique<sf::Image>();
        // The file is read without the lock, so other decodes and take() calls go on meanwhile;
        // only publishing the result needs it.
        if (!image->loadFromFile(job.file.string())) image.reset();
        std::lock_guard lock(mutex);
        job.image = std::move(image);
        job.state = Job::Done;
        // Wakes every waiting take(), since waiters may be waiting for different jobs.
        done.notify_all();
    }

    void work() {
        for (;;) {
            Job* job = nullptr;
            {
                std::lock_guard lock(mutex);
                while (next < jobs.size() && jobs[next]->state != Job::Queued) ++next;
                // Jobs that take() already claimed are skipped, so next only moves forward. A
                // worker leaves once stopping is set or the list is used up.
                if (stopping || next == jobs.size()) return;
                job = jobs[next++].get();
                job->state = Job::Running;
            }
            decode(*job);
        }
    }
};

Preload& preload() {
    static Preload p;
    return p;
}

} // namespace

void ImagePreload::start(std::vector<std::filesystem::path> files, unsigned workers) {
    Preload& p = preload();
    p.stop();
    std::vector<std::unique_ptr<Job>> jobs;
    for (std::filesystem::path& file : files) {
        std::error_code ec;
        const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
        // A missing or unreadable file gives an error here and gets no job, so take() later
        // answers null for it.
        if (ec) continue;
        auto job = std::make_unique<Job>();
        job->file = std::move(file);
        job->bytes = bytes;
        jobs.push_back(std::move(job));
    }
    // stable_sort keeps the given order among files of equal size.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const auto& a, const auto& b) { return a->bytes > b->bytes; });
    if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
    // Clamped to the job count: with 8 cores and 3 files, 3 threads start; with no files, none
    // start.
    workers = static_cast<unsigned>(std::min<std::size_t>(workers, jobs.size()));
    // Held while the threads start, so workers block until the job list is in place.
    std::lock_guard lock(p.mutex);
    p.jobs = std::move(jobs);
    // Without a worker (none could be started) take() decodes every file
    // itself, as loading always did.
    try {
        for (unsigned i = 0; i < workers; ++i) p.workers.emplace_back([&p] { p.work(); });
    } catch (const std::system_error&) {
    }
}

std::unique_ptr<sf::Image> ImagePreload::take(const std::filesystem::path& file) {
    Preload& p = preload();
    std::unique_lock lock(p.mutex);
    // A file listed twice has two jobs; each take() gets the next untaken one.
    auto it = std::find_if(p.jobs.begin(), p.jobs.end(),
                           [&](const auto& job) { return !job->taken && job->file == file; });
    if (it == p.jobs.end()) return nullptr;
    Job& job = **it;
    if (job.state == Job::Queued) {
        // No worker has reached it: decoding here beats waiting for one.
        job.state = Job::Running;
        // The lock is dropped for decoding; the Running state keeps workers off this job
        // meanwhile.
        lock.unlock();
        p.decode(job);
        lock.lock();
    }
    // Returns at once after a local decode; otherwise it sleeps until the worker's notify_all.
    p.done.wait(lock, [&] { return job.state == Job::Done; });
    job.taken = true;
    // Null when decoding failed; the job still counts as taken.
    return std::move(job.image);
}

void ImagePreload::finish() {
    preload().stop();
}

std::size_t ImagePreload::pending() {
    Preload& p = preload();
    std::lock_guard lock(p.mutex);
    // Counts jobs not yet taken, including those still decoding and those that failed.
    return static_cast<std::size_t>(
        std::count_if(p.jobs.begin(), p.jobs.end(), [](const auto& job) { return !job->taken; }));
}

} // namespace wirl
