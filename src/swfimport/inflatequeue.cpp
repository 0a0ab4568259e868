#include "swfimport/inflatequeue.h"

#include <algorithm>
#include <new>

#include "swfimport/bitmapreader.h"

namespace kino::swfimport {

namespace {

// Packed bytes that may wait for a worker before the reading thread lends a hand.
constexpr size_t kMaxWaitingBytes = size_t{8} << 20;
constexpr size_t kMaxWorkers = 3;

}  // namespace

size_t CInflateQueue::DefaultWorkers() {
    const size_t cores = std::thread::hardware_concurrency();
    return cores <= 1 ? 0 : std::min(cores - 1, kMaxWorkers);
}

CInflateQueue::CInflateQueue(size_t workers) : workerCount_(workers) {}

CInflateQueue::~CInflateQueue() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void CInflateQueue::Add(std::span<const uint8_t> packed, swf::CDefineBits& bits,
                        size_t fileOffset) {
    std::unique_lock lock(mutex_);
    jobs_.push_back(Job{packed, &bits, fileOffset});
    waitingBytes_ += packed.size();
    if (workerCount_ == 0) {
        Run(*TakeWaiting(), lock);
        return;
    }
    if (workers_.empty()) {
        lock.unlock();
        for (size_t i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { Work(); });
        lock.lock();
    }
    wake_.notify_one();
    while (waitingBytes_ > kMaxWaitingBytes) {
        Job* job = TakeWaiting();
        if (job == nullptr) break;
        Run(*job, lock);
    }
}

size_t CInflateQueue::PendingFrom() {
    const std::lock_guard lock(mutex_);
    DropFinished();
    return jobs_.empty() ? SIZE_MAX : jobs_.front().fileOffset;
}

std::vector<const swf::CDefineBits*> CInflateQueue::Finish() {
    std::unique_lock lock(mutex_);
    // The reading thread is free now: it takes its share of what waits.
    while (Job* job = TakeWaiting()) Run(*job, lock);
    finished_.wait(lock, [this] {
        return std::all_of(jobs_.begin(), jobs_.end(), [](const Job& job) {
            return job.state == State::Done || job.state == State::Failed;
        });
    });
    DropFinished();
    std::vector<const swf::CDefineBits*> failed;
    failed.swap(failed_);
    return failed;
}

void CInflateQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || waiting_ < jobs_.size(); });
        if (stop_) return;
        Run(*TakeWaiting(), lock);
    }
}

CInflateQueue::Job* CInflateQueue::TakeWaiting() {
    if (waiting_ >= jobs_.size()) return nullptr;
    Job& job = jobs_[waiting_++];
    job.state = State::Running;
    waitingBytes_ -= job.packed.size();
    return &job;
}

void CInflateQueue::Run(Job& job, std::unique_lock<std::mutex>& lock) {
    // A running job stays in the queue, and the queue only drops finished ones, so job
    // stays where it is while the lock is open.
    lock.unlock();
    bool inflated = false;
    try {
        inflated = InflateLossless(job.packed, *job.bits);
    } catch (const std::bad_alloc&) {
        // Pixels the memory cannot hold cannot be had either; on a worker the exception
        // would end the program.
        job.bits->m_data.clear();
    }
    lock.lock();
    job.state = inflated ? State::Done : State::Failed;
    finished_.notify_all();
}

void CInflateQueue::DropFinished() {
    while (!jobs_.empty() &&
           (jobs_.front().state == State::Done || jobs_.front().state == State::Failed)) {
        if (jobs_.front().state == State::Failed) failed_.push_back(jobs_.front().bits);
        jobs_.pop_front();
        --waiting_;
    }
}

}  // namespace kino::swfimport
