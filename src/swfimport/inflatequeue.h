#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "swf/definebits.h"

namespace kino::swfimport {

// Inflates the pixels of lossless bitmaps on other cores while the reader goes on with
// the tags after them. Bitmaps are large and their tags simple: on a movie full of
// pictures the inflating is most of a read's time.
//
// The packed bytes of a job stay in the file until the job is done; PendingFrom says how
// much of the file may be given back. When more than a few megabytes wait, the reading
// thread inflates them itself, so the file is never held much longer than it is read.
class CInflateQueue {
public:
    // workers: threads of its own; 0 inflates every job on the thread that adds it.
    explicit CInflateQueue(size_t workers = DefaultWorkers());
    // Stops the workers; jobs not yet done are left as they are.
    ~CInflateQueue();
    CInflateQueue(const CInflateQueue&) = delete;
    CInflateQueue& operator=(const CInflateQueue&) = delete;

    // One thread a core besides the reading one, at most 3.
    static size_t DefaultWorkers();

    // Inflates packed into bits (InflateLossless). fileOffset is where packed's bytes
    // begin, or an offset before it; jobs are added in the order of their offsets.
    // bits must outlive the queue or Finish.
    void Add(std::span<const uint8_t> packed, swf::CDefineBits& bits, size_t fileOffset);

    // The lowest file offset a job still needs; SIZE_MAX when none does.
    size_t PendingFrom();

    // Waits until every job is done. The bitmaps whose pixels could not be had, in the
    // order they were added.
    std::vector<const swf::CDefineBits*> Finish();

private:
    enum class State { Waiting, Running, Done, Failed };
    struct Job {
        std::span<const uint8_t> packed;
        swf::CDefineBits* bits;
        size_t fileOffset;
        State state = State::Waiting;
    };

    void Work();
    // Under lock: the next waiting job, marked running; null when none waits.
    Job* TakeWaiting();
    void Run(Job& job, std::unique_lock<std::mutex>& lock);
    // Under lock: finished jobs leave the front, the failed ones noted.
    void DropFinished();

    const size_t workerCount_;
    std::vector<std::thread> workers_;  // started with the first job
    std::mutex mutex_;
    std::condition_variable wake_;      // a job was added, or stop
    std::condition_variable finished_;  // a job is done
    std::deque<Job> jobs_;              // in the order added; finished ones leave the front
    size_t waiting_ = 0;                // index in jobs_ of the first job not yet taken
    size_t waitingBytes_ = 0;           // packed bytes of the jobs not yet taken
    std::vector<const swf::CDefineBits*> failed_;
    bool stop_ = false;
};

}  // namespace kino::swfimport
