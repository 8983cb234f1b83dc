#pragma once
// Decodes picture files on a worker thread of its own, for a frame loop that must not wait for
// them. The worker is given a file's bytes and gives back an Image (or the reason it has none):
// it shares nothing else with the engine. It decodes only a little ahead of the taker: while the
// pictures it finished and nobody took hold a set amount of pixels, it waits.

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

    /// Pixel bytes of finished, untaken pictures at which the worker waits: the frame loop packs
    /// a few pictures a frame, and a screen asks for dozens at once.
    static constexpr size_t kMaxWaitingBytes = size_t(2) << 20;

    /// A worker that stops decoding while finished pictures hold maxWaitingBytes or more (it
    /// always decodes one when none is waiting, however large).
    explicit PictureDecoder(size_t maxWaitingBytes = kMaxWaitingBytes);
    /// Lets the job in hand finish and joins the worker; results not taken are dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Queues PNG bytes to decode, under an id of the caller's.
    void submit(uint64_t id, std::string bytes);
    /// A finished decode, in the order they were queued, or nullopt when none is ready.
    [[nodiscard]] std::optional<Result> take();
    /// As take(), but waits for a job queued or in hand to finish: nullopt once none is left.
    [[nodiscard]] std::optional<Result> takeWaiting();
    /// Pixel bytes of the finished pictures not taken yet.
    [[nodiscard]] size_t waitingBytes();

private:
    struct Job {
        uint64_t id;
        std::string bytes;
    };
    void run();
    /// Takes the oldest finished decode, if any, and unlocks.
    [[nodiscard]] std::optional<Result> takeFront(std::unique_lock<std::mutex>& lock);
    [[nodiscard]] static size_t bytesOf(const Result& result);

    const size_t maxWaitingBytes_;
    std::mutex mutex_;
    std::condition_variable wake_;      // a job, a taken result, or stopping
    std::condition_variable finished_;  // a job done, for takeWaiting()
    std::deque<Job> jobs_;       // under mutex_
    std::deque<Result> done_;    // under mutex_
    size_t waitingBytes_ = 0;    // under mutex_: the pixels in done_
    bool stopping_ = false;      // under mutex_
    bool decoding_ = false;      // under mutex_: the worker has a job in hand
    std::thread worker_;         // last: started once the rest exists
};

}  // namespace gg
