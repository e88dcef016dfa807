/*
 * Runs the ImageCodec calls as jobs on one worker thread and posts each result to MainThreadQueue,
 * where the caller's callback runs. Results travel in shared pointers because std::function needs
 * copyable captures, and because callbacks receive them by non-const reference. Jobs run one at a
 * time, in the order they were posted.
 */
#include "platform/image/ImageDecoder.h"

#include <memory>

#include "platform/files/MainThreadQueue.h"
#include "platform/files/WorkerThread.h"

namespace jigsaw {

namespace {

// Its own thread, so a picture decode never waits behind file reads or the other way round.
WorkerThread& Worker() {
    static WorkerThread worker("jigsaw-image");
    return worker;
}

}  // namespace

void ImageDecoder::DecodeAsync(Bytes bytes, DecodeCallback done, int maxSize) {
    // Resolved on the calling thread, so a later change of the setting does not affect jobs
    // already queued.
    const int limit = maxSize > 0 ? maxSize : ImageSettings::MaxTextureSize();
    Worker().Post([bytes = std::move(bytes), done = std::move(done), limit]() mutable {
        auto result = std::make_shared<ImageResult>(ImageCodec::Decode(bytes, limit));
        // Frees the compressed data before the result waits for the main thread.
        bytes = Bytes();
        MainThreadQueue::Post([result, done = std::move(done)] {
            if (done) done(*result);
        });
    });
}

void ImageDecoder::DecodeKeepingBytesAsync(Bytes bytes, DecodeKeepingBytesCallback done, int maxSize) {
    const int limit = maxSize > 0 ? maxSize : ImageSettings::MaxTextureSize();
    auto kept = std::make_shared<Bytes>(std::move(bytes));
    Worker().Post([kept, done = std::move(done), limit]() mutable {
        auto result = std::make_shared<ImageResult>(ImageCodec::Decode(*kept, limit));
        MainThreadQueue::Post([result, kept, done = std::move(done)] {
            if (done) done(*result, *kept);
        });
    });
}

void ImageDecoder::EncodeJpegAsync(TexturePtr texture, EncodeCallback done, int quality) {
    Worker().Post([texture = std::move(texture), done = std::move(done), quality]() mutable {
        auto bytes = std::make_shared<Bytes>();
        std::string error;
        if (!texture) error = "no picture to encode";
        else ImageCodec::EncodeJpeg(*texture, *bytes, error, quality);
        MainThreadQueue::Post([bytes, error = std::move(error), done = std::move(done)] {
            if (done) done(*bytes, error);
        });
    });
}

// Waits for the jobs only; their callbacks still need a MainThreadQueue pump.
void ImageDecoder::WaitIdle() { Worker().WaitIdle(); }

}  // namespace jigsaw
