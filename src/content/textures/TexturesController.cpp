/*
 * Finds pictures by id and size in memory, then on disk, then on the network. TryLoadTexture
 * returns a picture at once on a memory hit or for the tutorial; otherwise it starts a disk read
 * or queues a download, whose outcome is announced by TextureDownloaded or TextureDownloadFailed.
 * Update moves queued requests into StartDownload, and the received bytes are decoded, checked,
 * announced and written to disk. Failures are recorded in a separate list that decides when the
 * queued retry is due. Callbacks that need the controller hold a Ref and test it first, because it
 * may be gone when they run.
 */
#include "content/textures/TexturesController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/catalogue/PictureId.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/config/BuiltInResources.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/mypictures/MyPicturesLibrary.h"
#include "content/textures/PictureValidation.h"
#include "core/EventDispatchController.h"
#include "core/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/DataFolder.h"
#include "platform/image/ImageDecoder.h"
#include "platform/net/Url.h"

namespace jigsaw {

namespace {

// Works on lists of descriptors and on lists of pointers to them: the requires test picks the
// dereferencing comparison at compile time. Either way a match means equal id and size, whatever
// the download state.
template <class List>
auto Find(List& list, const TextureDownloadDescriptor& d) {
    return std::find_if(list.begin(), list.end(), [&](const auto& e) {
        if constexpr (requires { e->TextureId; }) return *e == d;
        else return e == d;
    });
}

template <class List>
bool Contains(const List& list, const TextureDownloadDescriptor& d) {
    // The cast only lets Find serve const lists too; nothing is modified through it.
    return Find(const_cast<List&>(list), d) != list.end();
}

// Ten million ticks make a second, so a transfer of 0.25 s spans 2,500,000 ticks.
std::int64_t Ticks() { return static_cast<std::int64_t>(Time::RealtimeSinceStartup() * 1e7); }

}  // namespace

void TexturesController::Awake() {
    if (!InstanceOverride()) return;
    PuzzleModel::GetInstance().SetDescriptors(_descriptors);
    // Full-size pictures belong to the game scene: release them when it goes.
    SceneManager& scenes = SceneManager::Get();
    // The scene manager has a single handler here, so the earlier one is kept and called first;
    // assigning without it would cut off whoever installed it.
    auto previous = scenes.onSceneUnloading;
    // The handler stays installed after this object is gone, so it holds a Ref instead of a bare
    // pointer.
    Ref<TexturesController> self(this);
    scenes.onSceneUnloading = [previous, self](Scene& unloading) {
        if (previous) previous(unloading);
        if (TexturesController* t = self.Get(); t && unloading.Name() == GameConstants::GamePlaySceneName)
            t->UnloadBigTextures();
    };
}

void TexturesController::OnEnable() {
    if (EventDispatchController* bus = EventDispatchController::Instance())
        bus->OnCloseGenerationNewOrUpdatePuzzle.Add(this, &TexturesController::DownloadSelectedBigSprite);
}

void TexturesController::OnDisable() {
    if (EventDispatchController::IsAlive())
        EventDispatchController::Instance()->OnCloseGenerationNewOrUpdatePuzzle.Remove(
            this, &TexturesController::DownloadSelectedBigSprite);
}

void TexturesController::Update() {
    const double dt = Time::UnscaledDeltaTime();
    // Runs before the dispatch step, so pictures the player waits for take free slots ahead of
    // previews.
    StartAskedDownloads();
    if (IsFileHost()) {
        // Local files spare no server: every free slot is filled at once.
        for (int i = 0; i < _maxTexturesDownloadsCount && DispatchStep(); ++i) {
        }
    } else {
        _dispatchTimer += dt;
        if (_dispatchTimer >= SchedulerPeriod) {
            DispatchStep();
            // Reset to zero rather than reduced by the period, so a long frame is followed by one
            // dispatch and not by a burst that catches up.
            _dispatchTimer = 0.0;
        }
    }
    if (_isPolling) {
        _internetTimer += dt;
        if (_internetTimer >= _internetCheckPeriod) {
            _internetTimer = 0.0;
            SampleReachability();
        }
    }
}

// --- requests -----------------------------------------------------------------------------------

bool TexturesController::IsUsableId(std::string_view id) {
    if (PictureId::IsPlainFileName(id)) return true;
    // The insert succeeds only the first time, so an id requested every frame is logged once.
    if (_reportedIds.insert(std::string(id)).second)
        LogWarning("Picture id \"" + PictureId::Printable(id) + "\" skipped: it must be a plain file name");
    return false;
}

TexturePtr TexturesController::TryLoadTexture(std::string_view id, bool isBig, TextureRequest request) {
    if (id.empty()) return nullptr;
    TextureCache& cache = CacheOf(isBig);
    if (auto it = cache.find(id); it != cache.end()) {
        if (it->second) return it->second;
        // An empty entry counts as a miss; it is dropped so that the request goes on to the disk
        // or the network.
        cache.erase(it);
    }
    // During the tutorial nothing is read from the disk cache or queued: any other picture not
    // already in memory yields null.
    if (IsTutorial) {
        if (id == UserDataStorage::TutorialImageName()) return LoadTutorialTexture(std::string(id));
        return nullptr;
    }
    if (!IsUsableId(id)) return nullptr;
    TextureDownloadDescriptor d{std::string(id), isBig};
    d.Asked = request == TextureRequest::Asked;
    if (IsTextureCached(id, isBig)) {
        // The list of running reads keeps repeated calls, such as one per frame, from reading the
        // same file twice.
        if (!Contains(cachedTexturesDownloading, d)) LoadFromCache(d.TextureId, isBig);
        // Remembered in case the file turns out broken and the picture has to be downloaded.
        if (auto loading = Find(cachedTexturesDownloading, d); d.Asked && loading != cachedTexturesDownloading.end())
            loading->Asked = true;
        return nullptr;
    }
    // A picture already being transferred is not queued again; duplicates within the queue are
    // handled by Enqueue.
    if (!Contains(processingDownloads, d)) Enqueue(std::move(d));
    return nullptr;
}

// Asked pictures line up at the front, in the order they were asked for; asking again for a queued
// picture moves it there.
void TexturesController::Enqueue(TextureDownloadDescriptor descriptor) {
    // A picture that used up its attempts is refused here, even when the player asks for it.
    if (IsTextureDownloadGivenUp(descriptor.TextureId, descriptor.BigTexture)) return;
    auto& queue = texturesDownloadingQueue;
    if (auto queued = Find(queue, descriptor); queued != queue.end()) {
        // A plain request never moves a queued picture, and one already asked for keeps its place.
        if (!descriptor.Asked || queued->Asked) return;
        queue.erase(queued);
    }
    if (!descriptor.Asked) {
        queue.push_back(std::move(descriptor));
        return;
    }
    const auto firstNotAsked =
        std::find_if(queue.begin(), queue.end(), [](const TextureDownloadDescriptor& d) { return !d.Asked; });
    // With A asked for and B and C plain, asking for C removes it and inserts it before B, giving
    // A, C, B.
    queue.insert(firstNotAsked, std::move(descriptor));
}

void TexturesController::AddToQueue(std::string_view id, bool isBig) {
    if (id.empty() || !IsUsableId(id) || IsTextureCached(id, isBig)) return;
    TextureDownloadDescriptor d{std::string(id), isBig};
    // This is a priority list and not the download queue: DispatchStep looks at it first, but only
    // while the download queue has entries.
    if (!Contains(visibleTextures, d)) visibleTextures.push_back(std::move(d));
}

void TexturesController::RemoveFromQueue(std::string_view id) {
    auto it = std::find_if(visibleTextures.begin(), visibleTextures.end(),
                           [&](const TextureDownloadDescriptor& d) { return d.TextureId == id; });
    if (it != visibleTextures.end()) visibleTextures.erase(it);
}

bool TexturesController::IsTextureCached(std::string_view id, bool isBig) const {
    // The name test comes first, so an id with folder parts never reaches the file system.
    return PictureId::IsPlainFileName(id) && FileSystem::Exists(CachePath(id, isBig));
}

bool TexturesController::IsTextureDownloadFailed(std::string_view id, bool isBig) const {
    return FindFailed(id, isBig) != nullptr;
}

bool TexturesController::IsTextureUnavailable(std::string_view id, bool isBig) const {
    const TextureDownloadDescriptor* failed = FindFailed(id, isBig);
    // A picture that only waits for the host to return is not counted as unavailable, though
    // IsTextureDownloadFailed does report it.
    return failed != nullptr && !failed->WaitsForNetwork;
}

bool TexturesController::IsTextureDownloadGivenUp(std::string_view id, bool isBig) const {
    const TextureDownloadDescriptor* failed = FindFailed(id, isBig);
    return failed != nullptr && failed->FailedAttempts >= MaxDownloadAttempts;
}

const TextureDownloadDescriptor* TexturesController::FindFailed(std::string_view id, bool isBig) const {
    const auto it = std::find_if(
        texturesFailDownloads.begin(), texturesFailDownloads.end(),
        [&](const TextureDownloadDescriptor& d) { return d.BigTexture == isBig && d.TextureId == id; });
    // The pointer refers into the failed list and holds only until that list changes, so callers
    // use it at once and do not keep it.
    return it == texturesFailDownloads.end() ? nullptr : &*it;
}

// --- scheduler ----------------------------------------------------------------------------------

bool TexturesController::IsDueForRetry(const TextureDownloadDescriptor& d) const {
    const TextureDownloadDescriptor* failed = FindFailed(d.TextureId, d.BigTexture);
    // A picture without a failure record is due immediately. For the others the attempt limit is
    // tested first, then the network wait, which ignores RetryAt.
    if (failed == nullptr) return true;
    if (failed->FailedAttempts >= MaxDownloadAttempts) return false;
    if (failed->WaitsForNetwork) return internetConnection;
    return Time::UnscaledTime() >= failed->RetryAt;
}

double TexturesController::RetryDelay(int failedAttempts, double draw) {
    // The first failure has no doubling and the third has two, so it waits four base periods
    // unless the maximum is lower. The cap of 30 keeps the power of two bounded.
    const int doublings = std::clamp(failedAttempts - 1, 0, 30);
    const double period = std::min(MaxDownloadRepeatPeriod, _downloadRepeatPeriod * std::ldexp(1.0, doublings));
    // The draw runs from 0 to 1 and spreads the wait evenly around the period; 0.5 leaves it
    // unchanged. This keeps pictures that failed together from all returning at the same moment.
    const double jittered = period * (1.0 - DownloadRepeatJitter + 2.0 * DownloadRepeatJitter * draw);
    // The jitter cannot leave the limits: after a first failure, a draw below 0.5 still waits the
    // full base period. The base period must not exceed the maximum, as std::clamp requires.
    return std::clamp(jittered, _downloadRepeatPeriod, MaxDownloadRepeatPeriod);
}

// Every frame, not on the dispatch step: the player is waiting for these.
void TexturesController::StartAskedDownloads() {
    auto& queue = texturesDownloadingQueue;
    // Asked pictures have their own limit on running transfers. The loop also ends while offline,
    // because a picture that fails at once goes back to the queue waiting for the network and is
    // no longer due.
    while (ProcessingDownloadsCount() < MaxDownloadsWithAsked) {
        const auto asked = std::find_if(queue.begin(), queue.end(), [&](const TextureDownloadDescriptor& d) {
            return d.Asked && IsDueForRetry(d);
        });
        if (asked == queue.end()) return;
        TextureDownloadDescriptor d = std::move(*asked);
        // Removed before StartDownload, which may fail at once and put the same picture back into
        // this queue.
        queue.erase(asked);
        StartDownload(std::move(d));
    }
}

bool TexturesController::IsFileHost() const { return _descriptors->PuzzlesConfig().BaseUrl.starts_with("file://"); }

bool TexturesController::DispatchStep() {
    // False tells the file-host loop in Update to stop: nothing is queued, no slot is free or,
    // further down, no entry is due.
    if (texturesDownloadingQueue.empty() || ProcessingDownloadsCount() >= _maxTexturesDownloadsCount) return false;
    auto visible = std::find_if(visibleTextures.begin(), visibleTextures.end(),
                                [&](const TextureDownloadDescriptor& d) { return IsDueForRetry(d); });
    if (visible != visibleTextures.end()) {
        TextureDownloadDescriptor d = std::move(*visible);
        visibleTextures.erase(visible);
        // The same picture usually waits in the download queue as well; leaving it there would
        // request it a second time.
        if (auto queued = Find(texturesDownloadingQueue, d); queued != texturesDownloadingQueue.end())
            texturesDownloadingQueue.erase(queued);
        StartDownload(std::move(d));
        return true;
    }
    auto next = std::find_if(texturesDownloadingQueue.begin(), texturesDownloadingQueue.end(),
                             [&](const TextureDownloadDescriptor& d) { return IsDueForRetry(d); });
    if (next == texturesDownloadingQueue.end()) return false;
    TextureDownloadDescriptor d = std::move(*next);
    texturesDownloadingQueue.erase(next);
    if (!d.DownloadRequested) StartDownload(std::move(d));
    return true;
}

// --- downloads ----------------------------------------------------------------------------------

void TexturesController::StartDownload(TextureDownloadDescriptor descriptor) {
    // Keeps one transfer per picture and size; the duplicate request is dropped.
    if (Contains(processingDownloads, descriptor)) {
        LogWarning("_processingDownloads. Contains downloadDescriptor:" + descriptor.ToString());
        return;
    }
    // Shared between the processing list and the callbacks, so an abort flag set during the
    // transfer is still seen after decoding.
    auto d = std::make_shared<TextureDownloadDescriptor>(std::move(descriptor));
    // Listed before the connection test, because DownloadFailed expects to take the descriptor off
    // this list.
    processingDownloads.push_back(d);
    d->DownloadRequested = true;
    d->StartLoadingTime = Ticks();
    const std::string url = TextureUrl(d->TextureId, d->BigTexture);
    LogInfo("Download texture: " + url);
    if (!internetConnection) {
        // Nothing was sent, so the failure does not use up one of the picture's attempts.
        DownloadFailed(d, "no internet connection", false);
        return;
    }
    HttpRequest request;
    request.url = url;
    // Full-size pictures and previews have separate limits on the response size.
    request.maxBodyBytes = d->BigTexture ? PictureBodyCap : PreviewBodyCap;
    Ref<TexturesController> self(this);
    d->WebRequest = _http.Send(std::move(request), [self, d](HttpResponse& response) {
        if (TexturesController* t = self.Get()) t->OnResponse(d, response);
    });
}

void TexturesController::OnResponse(const DescriptorPtr& d, HttpResponse& response) {
    // From here there is no request left to abort. BreakDownloadSelectedBigSprite sees the 0 and
    // only sets the flag, which is tested once decoding ends.
    d->WebRequest = 0;
    if (!response.IsOk()) {
        DownloadFailed(d, response.error, true);
        return;
    }
    // The bytes go to the disk cache as they came, once they decode into an acceptable picture.
    Ref<TexturesController> self(this);
    ImageDecoder::DecodeKeepingBytesAsync(std::move(response.body), [self, d](ImageResult& image, Bytes& bytes) {
        TexturesController* t = self.Get();
        if (t == nullptr) return;
        if (d->AbortRquest) t->DownloadFailed(d, "aborted", true);
        else if (std::string refusal = RefusalOf(image); !refusal.empty()) t->DownloadFailed(d, refusal, true);
        else t->DownloadSucceeded(d, std::move(image.texture), std::move(bytes));
    });
}

std::string TexturesController::RefusalOf(const ImageResult& image) {
    // Must come first: the size check below dereferences the texture, which is relied on only
    // after a successful decode. An empty result means the picture is accepted.
    if (!image.IsOk()) return "broken picture data: " + image.error;
    if (std::string why = PictureValidation::Check(*image.texture); !why.empty()) return "picture refused: " + why;
    return {};
}

void TexturesController::RemoveProcessing(const DescriptorPtr& d) {
    // Compares pointers and not ids, so the late end of an aborted transfer does not remove a
    // newer transfer of the same picture.
    std::erase(processingDownloads, d);
}

void TexturesController::DownloadSucceeded(const DescriptorPtr& d, TexturePtr texture, Bytes bytes) {
    RemoveProcessing(d);
    texture->SetName(d->TextureId);
    // A success erases the failure record, so later failures count from zero again.
    if (auto it = Find(texturesFailDownloads, *d); it != texturesFailDownloads.end()) texturesFailDownloads.erase(it);
    if (ReportLoadingApiTime) {
        // Ten thousand ticks make a millisecond: 2,500,000 ticks are reported as 250. The span
        // starts before the request and includes decoding.
        const double ms = static_cast<double>(Ticks() - d->StartLoadingTime) / 1e4;
        ReportLoadingApiTime(d->BigTexture ? "big_picture_puzzle_loading_api_time" : "small_picture_puzzle_loading_api_time",
                             ms);
    }
    // Announced before the picture enters the memory cache, so a listener that keeps it makes it
    // count as used when the cache is trimmed.
    TextureDownloaded.Invoke(d->TextureId, d->BigTexture, texture);
    WriteToCache(d->TextureId, d->BigTexture, std::move(texture), std::move(bytes));
}

// sent: a request went to the host (it counts against the picture's attempts); otherwise the host was
// unreachable and the picture waits for the probe to find it again.
void TexturesController::DownloadFailed(const DescriptorPtr& d, const std::string& error, bool sent) {
    RemoveProcessing(d);
    CrashReportLog::Append("Texture download error:\n" + TextureUrl(d->TextureId, d->BigTexture) + "\n" + error);
    // Done before the event, so listeners that ask whether the picture failed or was given up get
    // the new state. An aborted download leaves no failure record and is not retried.
    if (!d->AbortRquest) ScheduleRetry(d, sent);
    TextureDownloadFailed.Invoke(d->TextureId, d->BigTexture, d->AbortRquest);
}

void TexturesController::ScheduleRetry(const DescriptorPtr& d, bool sent) {
    auto it = Find(texturesFailDownloads, *d);
    if (it == texturesFailDownloads.end())
        it = texturesFailDownloads.insert(it, TextureDownloadDescriptor{d->TextureId, d->BigTexture});
    // Describes the latest failure only: a request that reached the sending stage switches the
    // picture from waiting for the network to waiting for its retry time.
    it->WaitsForNetwork = !sent;
    if (sent) {
        // At the limit the record stays but nothing is queued, and that record makes Enqueue
        // refuse the picture from then on.
        if (++it->FailedAttempts >= MaxDownloadAttempts) {
            LogWarning(fmt::format("Picture {} given up for this run after {} failed downloads",
                                   TextureUrl(d->TextureId, d->BigTexture), it->FailedAttempts));
            return;
        }
        const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(_retryJitter);
        it->RetryAt = Time::UnscaledTime() + RetryDelay(it->FailedAttempts, draw);
    }
    // A fresh descriptor has DownloadRequested false, which DispatchStep needs in order to start
    // it. It is queued right away, and IsDueForRetry holds it back until its time comes.
    TextureDownloadDescriptor again{d->TextureId, d->BigTexture};
    again.Asked = d->Asked;
    Enqueue(std::move(again));
}

void TexturesController::BreakDownloadSelectedBigSprite() {
    const std::string selected = Constants::SelectedSprite();
    if (selected.empty()) return;
    auto it = Find(processingDownloads, TextureDownloadDescriptor{selected, true});
    if (it == processingDownloads.end()) return;
    // This copy keeps the descriptor alive after its list entry is erased.
    DescriptorPtr d = *it;
    if (d->WebRequest != 0) _http.Abort(d->WebRequest);
    // Covers the case where the body has already arrived and is being decoded: the result is then
    // dropped and reported as aborted.
    d->AbortRquest = true;
    processingDownloads.erase(it);
}

// --- disk cache ---------------------------------------------------------------------------------

void TexturesController::LoadFromCache(const std::string& id, bool isBig) {
    // Marked before the read starts, so further requests see it as running. CacheLoaded and
    // CacheFileBroken both remove the mark.
    cachedTexturesDownloading.emplace_back(id, isBig);
    Ref<TexturesController> self(this);
    AsyncFiles::Read(CachePath(id, isBig), [self, id, isBig](FileReadResult& read) {
        TexturesController* t = self.Get();
        if (t == nullptr) return;
        if (!read.IsOk()) {
            t->CacheFileBroken(id, isBig, read.error.message);
            return;
        }
        ImageDecoder::DecodeAsync(std::move(read.bytes), [self, id, isBig](ImageResult& image) {
            TexturesController* t = self.Get();
            if (t == nullptr) return;
            // Files cached before pictures were validated may hold a refused one.
            if (std::string refusal = RefusalOf(image); !refusal.empty()) t->CacheFileBroken(id, isBig, refusal);
            else t->CacheLoaded(id, isBig, std::move(image.texture));
        });
    });
}

void TexturesController::CacheLoaded(const std::string& id, bool isBig, TexturePtr texture) {
    texture->SetName(id);
    // The local reference still counts here, so the trim inside this call cannot take the new
    // picture for an unused one.
    RegisterTextureLoad(id, texture, isBig);
    // Unmarked before the event, so a listener finds no read in progress for this picture.
    std::erase(cachedTexturesDownloading, TextureDownloadDescriptor{id, isBig});
    TextureDownloaded.Invoke(id, isBig, std::move(texture));
}

void TexturesController::CacheFileBroken(const std::string& id, bool isBig, const std::string& error) {
    const std::string path = CachePath(id, isBig);
    if (!MyPicturesLibrary::Shared().FileFor(id, isBig).empty()) {
        // The player's only copy: kept, and reported as a failed load rather than downloaded.
        LogError("The picture " + path + " is unreadable (" + error + ")");
        std::erase(cachedTexturesDownloading, TextureDownloadDescriptor{id, isBig});
        TextureDownloadFailed.Invoke(id, isBig, false);
        return;
    }
    LogWarning("Cached picture " + path + " is unreadable (" + error + "); deleting it and downloading again");
    // Deleted before the picture is queued, since a file left in place would make the next
    // TryLoadTexture read it again instead of downloading.
    if (const FileError removed = FileSystem::Remove(path); !removed.IsOk()) LogError(removed.message);
    TextureDownloadDescriptor d{id, isBig};
    if (auto loading = Find(cachedTexturesDownloading, d); loading != cachedTexturesDownloading.end()) {
        // Carries the player's request over, so the replacement download goes to the front of the
        // queue.
        d.Asked = loading->Asked;
        cachedTexturesDownloading.erase(loading);
    }
    if (!Contains(processingDownloads, d)) Enqueue(std::move(d));
}

void TexturesController::WriteToCache(const std::string& id, bool isBig, TexturePtr texture, Bytes bytes) {
    // Entered in memory first, so a disk error below costs only the stored copy and not the
    // picture now in use.
    RegisterTextureLoad(id, std::move(texture), isBig);
    const std::string folder = isBig ? BigTexturesPath() : SmallTexturesPath();
    if (const FileError made = FileSystem::CreateFolders(folder); !made.IsOk()) {
        LogError("Caching " + id + " failed: " + made.message);
        CrashReportLog::Append("Texture cache write error: " + made.message);
        return;
    }
    // The callback captures only the id, so it can finish and log after the controller is gone.
    AsyncFiles::Write(Combine(folder, id), std::move(bytes), [id](const FileError& error) {
        if (error.IsOk()) return;
        LogError("Caching " + id + " failed: " + error.message);
        CrashReportLog::Append("Texture cache write error: " + error.message);
    });
}

// --- memory cache -------------------------------------------------------------------------------

void TexturesController::RegisterTextureLoad(const std::string& id, TexturePtr texture, bool isBig) {
    if (!isCacheEnabled || !texture) return;
    // An existing entry wins: a second load of the same picture changes neither the cached texture
    // nor its age.
    if (!CacheOf(isBig).try_emplace(id, std::move(texture)).second) return;
    std::deque<std::string>& order = isBig ? bigLoadOrder : smallLoadOrder;
    // An id can remain here after its texture was removed from the cache; dropping it keeps each
    // id listed once, at its newest load.
    std::erase(order, id);
    order.push_back(id);
    TrimMemory(isBig);
}

void TexturesController::TrimMemory(bool isBig) {
    TextureCache& cache = CacheOf(isBig);
    std::deque<std::string>& order = isBig ? bigLoadOrder : smallLoadOrder;
    const std::size_t limit = isBig ? MaxUnusedPicturesInMemory : MaxUnusedPreviewsInMemory;
    // A count of 1 means that the cache holds the last reference, so removing the entry frees the
    // picture.
    const auto unused = [](const TextureCache::value_type& entry) { return entry.second.use_count() == 1; };
    auto excess = static_cast<std::size_t>(std::count_if(cache.begin(), cache.end(), unused));
    // Goes from the oldest load and passes over pictures in use, which keep their place. With a
    // limit of 2 and four unused pictures, the two oldest unused ones are dropped and the loop
    // ends.
    for (auto id = order.begin(); id != order.end() && excess > limit;) {
        auto entry = cache.find(*id);
        if (entry == cache.end() || unused(*entry)) {
            if (entry != cache.end()) {
                cache.erase(entry);
                --excess;
            }
            id = order.erase(id);
        } else {
            ++id;
        }
    }
    // Ids removed from the cache in other ways leave the order list here.
    if (order.size() > 2 * cache.size() + limit) {
        // The threshold avoids a full scan on every load: with 5 cached pictures and a limit of
        // 10, the sweep runs only above 20 listed ids.
        std::erase_if(order, [&](const std::string& id) { return !cache.contains(id); });
    }
}

void TexturesController::RemoveTextureFromList(std::string_view id, bool isBig) {
    TextureCache& cache = CacheOf(isBig);
    // Only the cache's reference goes; a holder elsewhere keeps its texture.
    if (auto it = cache.find(id); it != cache.end()) cache.erase(it);
}

void TexturesController::UnloadBigTexture(std::string_view id) { RemoveTextureFromList(id, true); }
void TexturesController::UnloadBigTextures() {
    bigTextures.clear();
    // Cleared together with the cache, so no id is left that names a dropped picture.
    bigLoadOrder.clear();
}

void TexturesController::UnloadSmallTextures() {
    smallTextures.clear();
    smallLoadOrder.clear();
}

TexturePtr TexturesController::LoadTutorialTexture(const std::string& id) {
    std::optional<Bytes> bytes = BuiltInResources::LoadImageBytes(TutorialResourceName);
    if (!bytes) return nullptr;
    // Decodes within the call, unlike the disk and network paths, so the caller gets the picture
    // as the return value as well as through the event.
    ImageResult image = ImageCodec::Decode(*bytes, ImageSettings::MaxTextureSize());
    if (!image.IsOk()) {
        LogError("The tutorial picture does not decode: " + image.error);
        return nullptr;
    }
    image.texture->SetName(id);
    RegisterTextureLoad(id, image.texture, true);
    TextureDownloaded.Invoke(id, true, image.texture);
    return image.texture;
}

// --- configuration, reachability ----------------------------------------------------------------

void TexturesController::SetData(std::optional<RemotePuzzleTexturesConfig> puzzles,
                                 std::optional<RemotePuzzleTexturesConfig> firstPage,
                                 std::optional<RemoteCategoriesTexturesConfig> categories,
                                 std::optional<RemoteCollectionsTexturesConfig> collections,
                                 bool isFeaturedSectionEnabled, bool usePuzzlePiecesList) {
    _descriptors->SetData(std::move(puzzles), std::move(firstPage), std::move(categories), std::move(collections));
    PuzzleModel::GetInstance().SetDescriptors(_descriptors);
    // Follows SetData, so the library publishes into the newly set descriptors.
    PublishOwnPictures();
    IsFeaturedSectionEnabled = isFeaturedSectionEnabled;
    UsePuzzlePiecesList = usePuzzlePiecesList;
    // A new host is sampled at once rather than at the next poll.
    if (!_isPolling || _probedUrl != _descriptors->PuzzlesConfig().BaseUrl) {
        _isPolling = true;
        _internetTimer = 0.0;
        SampleReachability();
    }
}

void TexturesController::SampleReachability() {
    // One probe runs at a time; a call made meanwhile is covered by the host comparison when the
    // probe ends.
    if (_probePending) return;
    _probePending = true;
    _probedUrl = _descriptors->PuzzlesConfig().BaseUrl;
    Ref<TexturesController> self(this);
    _http.ProbeReachability(_probedUrl, [self](bool reachable) {
        TexturesController* t = self.Get();
        if (t == nullptr) return;
        t->_probePending = false;
        t->ReachabilitySampled(reachable);
        // The host may have changed while the probe ran, and SetData's own call was then turned
        // away by the pending flag, so the new host is sampled now.
        if (t->_probedUrl != t->_descriptors->PuzzlesConfig().BaseUrl) t->SampleReachability();
    });
}

// The host is back: failures it may have caused are tried at once rather than after their backoff.
void TexturesController::ReachabilitySampled(bool reachable) {
    // True only on the change from unreachable to reachable; a host that stays reachable does not
    // cut short the backoff of failed pictures.
    const bool back = reachable && !internetConnection;
    internetConnection = reachable;
    if (!back) return;
    const double now = Time::UnscaledTime();
    // The minimum only brings times forward. Attempt counts stay, so pictures already given up are
    // not revived.
    for (TextureDownloadDescriptor& failed : texturesFailDownloads) failed.RetryAt = std::min(failed.RetryAt, now);
}

void TexturesController::CheckNoInternet() {
    if (!internetConnection) NoInternet();
}

void TexturesController::NoInternet() { OnNoInternetScreenRequested.Invoke(); }

// --- paths --------------------------------------------------------------------------------------

std::string TexturesController::Combine(std::string_view a, std::string_view b) {
    while (!a.empty() && a.back() == '/') a.remove_suffix(1);
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    std::string out;
    out.reserve(a.size() + b.size() + 1);
    // With the slashes at the join trimmed, exactly one is put back: "data/" and "/preview" give
    // "data/preview". A first part of just "/" becomes empty and still gives "/preview".
    out.append(a).append("/").append(b);
    return out;
}

std::string TexturesController::SmallTexturesPath() { return Combine(DataFolder::Root(), "preview"); }
std::string TexturesController::BigTexturesPath() { return Combine(DataFolder::Root(), "puzzles"); }

void TexturesController::PublishOwnPictures() {
    MyPicturesLibrary::Shared().Publish(*_descriptors, PuzzleModel::GetInstance());
}

std::string TexturesController::CachePath(std::string_view id, bool isBig) {
    // The player's own pictures are read where the library keeps them; nothing downloads them.
    if (std::string own = MyPicturesLibrary::Shared().FileFor(id, isBig); !own.empty()) return own;
    // The disk file has the id as its name, so the two sizes must live in separate folders to
    // avoid overwriting each other.
    return Combine(isBig ? BigTexturesPath() : SmallTexturesPath(), id);
}

std::string TexturesController::TextureUrl(std::string_view id, bool isBig) const {
    return PictureUrl(_descriptors->PuzzlesConfig(), id, isBig);
}

std::string TexturesController::PictureUrl(const RemotePuzzleTexturesConfig& host, std::string_view id, bool isBig) {
    const std::string folder =
        Combine(host.BaseUrl, isBig ? host.BigTexturesDirectory : host.SmallTexturesDirectory);
    // The id is encoded for the address only; the cache file keeps it as it is.
    return Combine(folder, Url::EncodeComponent(id));
}

}  // namespace jigsaw
