/*
 * Jobs pass from submit() through one worker thread to take() or takeWaiting(), in queue order.
 * One mutex guards both queues, the byte count and the flags, and is released during a decode so
 * callers are not held up. wake_ signals the worker, finished_ a waiting taker.
 */
#include "PictureDecoder.h"

namespace gg {

PictureDecoder::PictureDecoder(size_t maxWaitingBytes) : maxWaitingBytes_(maxWaitingBytes), worker_([this] { run(); }) {}

// A failed decode counts as zero bytes, so failures never hold the worker back.
size_t PictureDecoder::bytesOf(const Result& result) { return result.image ? result.image->pixels.size() : 0; }

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void PictureDecoder::submit(uint64_t id, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, std::move(bytes)});
    }
    wake_.notify_one();
}

std::optional<PictureDecoder::Result> PictureDecoder::take() {
    std::unique_lock lock(mutex_);
    return takeFront(lock);
}

std::optional<PictureDecoder::Result> PictureDecoder::takeWaiting() {
    std::unique_lock lock(mutex_);
    // decoding_ covers the job that has left jobs_ but is not yet in done_; without it this could
    // return nullopt while a result is still coming.
    finished_.wait(lock, [this] { return !done_.empty() || (jobs_.empty() && !decoding_); });
    return takeFront(lock);
}

std::optional<PictureDecoder::Result> PictureDecoder::takeFront(std::unique_lock<std::mutex>& lock) {
    if (done_.empty()) return std::nullopt;
    std::optional<Result> result = std::move(done_.front());
    done_.pop_front();
    waitingBytes_ -= bytesOf(*result);
    lock.unlock();
    wake_.notify_all();  // the worker may be waiting for room
    return result;
}

size_t PictureDecoder::waitingBytes() {
    std::lock_guard lock(mutex_);
    return waitingBytes_;
}

void PictureDecoder::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The limit is tested before a decode, so one picture may overshoot it: with a limit of
        // 100, 90 waiting bytes still admit a picture of 400, and the worker then sleeps until
        // takes bring the sum below 100.
        wake_.wait(lock, [this] { return stopping_ || (!jobs_.empty() && waitingBytes_ < maxWaitingBytes_); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        decoding_ = true;
        lock.unlock();
        Result result;
        result.id = job.id;
        result.image = Image::decodePng(job.bytes.data(), job.bytes.size(), &result.error);
        lock.lock();
        waitingBytes_ += bytesOf(result);
        done_.push_back(std::move(result));
        decoding_ = false;
        finished_.notify_all();
    }
}

}  // namespace gg
