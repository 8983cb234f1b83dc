#include "PictureDecoder.h"

namespace gg {

PictureDecoder::PictureDecoder() : worker_([this] { run(); }) {}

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
    std::lock_guard lock(mutex_);
    if (done_.empty()) return std::nullopt;
    Result result = std::move(done_.front());
    done_.pop_front();
    return result;
}

void PictureDecoder::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Result result;
        result.id = job.id;
        result.image = Image::decodePng(job.bytes.data(), job.bytes.size(), &result.error);
        lock.lock();
        done_.push_back(std::move(result));
    }
}

}  // namespace gg
