#pragma once
// Decodes picture files on a worker thread of its own, for a frame loop that must not wait for
// them. The worker is given a file's bytes and gives back an Image (or the reason it has none):
// it shares nothing else with the engine.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "gg/Image.h"

namespace gg {

class PictureDecoder {
public:
    /// A finished decode: the job's id and the picture, or nullopt with the reason.
    struct Result {
        uint64_t id = 0;
        std::optional<Image> image;
        std::string error;
    };

    PictureDecoder();
    /// Lets the job in hand finish and joins the worker; results not taken are dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Queues PNG bytes to decode, under an id of the caller's.
    void submit(uint64_t id, std::string bytes);
    /// A finished decode, in the order they were queued, or nullopt when none is ready.
    [[nodiscard]] std::optional<Result> take();

private:
    struct Job {
        uint64_t id;
        std::string bytes;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;       // under mutex_
    std::deque<Result> done_;    // under mutex_
    bool stopping_ = false;      // under mutex_
    std::thread worker_;         // last: started once the rest exists
};

}  // namespace gg
