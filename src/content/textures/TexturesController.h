// The picture cache: previews and full-size pictures in memory, on disk (<data>/preview/<id> and
// <data>/puzzles/<id>, the bytes as downloaded) and on the remote host (<base>/preview/<id> and
// <base>/puzzles/<id>). A request is answered at once from memory, or started as a disk load or a
// queued download; results arrive through TextureDownloaded / TextureDownloadFailed. A picture the
// player asked for starts at once, ahead of everything queued, in a slot of its own. Other downloads:
// at most three at once, previews shown on screen first, one new one per 0.1 s step from a network
// host (so a long list does not flood it) and as many as the slots allow from a file:// host. A
// download is validated before it is shown or cached; a failed one is tried again after an exponential backoff
// with jitter (10 s doubling to 10 minutes), at most MaxDownloadAttempts times a run. While the one
// reachability probe of the picture host says it is down, nothing is sent; when it is back, the
// waiting pictures are tried at once. It also keeps the catalogue descriptors and two display flags
// of the last configuration pass.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "content/catalogue/CatalogueDescriptors.h"
#include "content/store/TexturesStorage.h"
#include "content/textures/TextureDownloadDescriptor.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Event.h"
#include "platform/scene/MonoSingleton.h"

namespace jigsaw {

class TexturesController : public MonoSingleton<TexturesController> {
public:
    static constexpr int _maxTexturesDownloadsCount = 3;
    // One more slot that only a picture the player asked for may take.
    static constexpr int MaxDownloadsWithAsked = _maxTexturesDownloadsCount + 1;
    static constexpr double _downloadRepeatPeriod = 10.0;  // the first retry; each further one doubles
    static constexpr double MaxDownloadRepeatPeriod = 600.0;
    static constexpr double DownloadRepeatJitter = 0.2;    // each wait is its period x [0.8, 1.2)
    static constexpr int MaxDownloadAttempts = 8;          // failed requests per picture per run
    // Body caps: previews are 512 px JPEGs (30 to 150 KB), full-size pictures 2048 px (0.5 to 2 MB);
    // a body past its cap (an endless answer, a wrong file) fails as soon as it crosses it.
    static constexpr std::size_t PreviewBodyCap = std::size_t{2} << 20;
    static constexpr std::size_t PictureBodyCap = std::size_t{16} << 20;
    static constexpr double _internetCheckPeriod = 5.0;
    static constexpr double SchedulerPeriod = 0.1;
    static constexpr std::string_view TutorialResourceName = "TutorialImage/fantasy_cat";
    // Pictures kept in memory that nothing shows any more, oldest dropped first: a catalogue scrolled
    // end to end, or every difficulty panel opened, would otherwise keep every picture decoded (a
    // preview is 1 MB, a full-size picture 16 MB). Shown ones stay whatever their number.
    static constexpr std::size_t MaxUnusedPreviewsInMemory = 24;
    static constexpr std::size_t MaxUnusedPicturesInMemory = 1;

    // (picture id, full-size, picture): ready in memory, from the host, the disk or the tutorial resource.
    static inline Event<std::string, bool, TexturePtr> TextureDownloaded;
    // (picture id, full-size, aborted): a download ended without a picture.
    static inline Event<std::string, bool, bool> TextureDownloadFailed;
    // The no-internet screen should be shown (the screen listens).
    static inline Event<> OnNoInternetScreenRequested;
    // Analytics timing seam: (event name, elapsed milliseconds) of a successful download.
    static inline std::function<void(std::string_view, double)> ReportLoadingApiTime;
    static inline std::string LastUnlockedPuzzle;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The picture if it is in memory; otherwise starts a disk load or queues a download and gives none.
    // Asked puts the download (a new one, or one already queued) ahead of everything else.
    TexturePtr TryLoadTexture(std::string_view id, bool isBig, TextureRequest request = TextureRequest::Queued);
    // Visible list cells: their previews are downloaded before anything else queued.
    void AddToQueue(std::string_view id, bool isBig);
    void RemoveFromQueue(std::string_view id);
    bool IsTextureCached(std::string_view id, bool isBig) const;
    // Pictures in memory (previews or full-size), shown or not.
    std::size_t TexturesInMemory(bool isBig) const { return (isBig ? bigTextures : smallTextures).size(); }
    bool IsTextureDownloadFailed(std::string_view id, bool isBig) const;
    // Its last download failed with the host reachable (missing, broken or refused picture), or it
    // was given up for this run: the tile shows "picture unavailable".
    bool IsTextureUnavailable(std::string_view id, bool isBig) const;
    // MaxDownloadAttempts failed requests: not tried again in this run.
    bool IsTextureDownloadGivenUp(std::string_view id, bool isBig) const;
    // The wait after failedAttempts failed requests (1 for the first), for a draw in [0, 1).
    static double RetryDelay(int failedAttempts, double draw);

    TexturePtr LoadTutorialTexture(const std::string& id);
    void RegisterTextureLoad(const std::string& id, TexturePtr texture, bool isBig);
    void RemoveTextureFromList(std::string_view id, bool isBig);
    void UnloadBigTexture(std::string_view id);
    void UnloadBigTextures();
    void UnloadSmallTextures();

    void SetData(std::optional<RemotePuzzleTexturesConfig> puzzles, std::optional<RemotePuzzleTexturesConfig> firstPage,
                 std::optional<RemoteCategoriesTexturesConfig> categories,
                 std::optional<RemoteCollectionsTexturesConfig> collections, bool isFeaturedSectionEnabled,
                 bool usePuzzlePiecesList);

    // Shows the player's own pictures (MyPicturesLibrary) in the catalogue; after every SetData and
    // after an import.
    void PublishOwnPictures();

    bool IsInternetConnectionReachable() const { return internetConnection; }
    void CheckNoInternet();
    void NoInternet();
    // Cancels the in-flight download of the selected full-size picture (difficulty panel closed).
    void BreakDownloadSelectedBigSprite();

    // Catalogue accessors.
    const CatalogueDescriptors& Descriptors() const { return *_descriptors; }
    const CatalogueDescriptors::Textures& GetAllTextures() const { return _descriptors->GetAllTextures(); }
    const CatalogueDescriptors::Textures& GetAllFirstPageTextures() const { return _descriptors->GetAllFirstPageTextures(); }
    const std::vector<RemoteCategoryTextures>& GetAllCategories() const { return _descriptors->GetAllCategories(); }
    const std::vector<RemoteCollectionTextures>& GetAllCollections() const { return _descriptors->GetAllCollections(); }
    const CatalogueDescriptors::Textures& GetTexturesByCategory(std::string_view id) const {
        return _descriptors->GetTexturesByCategory(id);
    }
    const CatalogueDescriptors::Textures& GetTexturesByCollection(std::string_view id) const {
        return _descriptors->GetTexturesByCollection(id);
    }

    // "{a}/{b}" with a's trailing and b's leading "/" removed.
    static std::string Combine(std::string_view a, std::string_view b);
    static std::string SmallTexturesPath();
    static std::string BigTexturesPath();
    std::string TextureUrl(std::string_view id, bool isBig) const;
    // The URL of a picture on the host a puzzle descriptor names.
    static std::string PictureUrl(const RemotePuzzleTexturesConfig& host, std::string_view id, bool isBig);
    static std::string CachePath(std::string_view id, bool isBig);

    // Read-only views for diagnostics and tests.
    int ProcessingDownloadsCount() const { return static_cast<int>(processingDownloads.size()); }
    const std::deque<TextureDownloadDescriptor>& DownloadingQueue() const { return texturesDownloadingQueue; }
    int CacheLoadsCount() const { return static_cast<int>(cachedTexturesDownloading.size()); }

    TexturesStorage Storage;
    bool IsFeaturedSectionEnabled = true;
    bool UsePuzzlePiecesList = true;
    bool IsTutorial = false;
    // Optimistic until the first reachability sample answers.
    bool internetConnection = true;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using TextureCache = std::unordered_map<std::string, TexturePtr, StringHash, std::equal_to<>>;
    using DescriptorPtr = std::shared_ptr<TextureDownloadDescriptor>;

    TextureCache& CacheOf(bool isBig) { return isBig ? bigTextures : smallTextures; }
    // Drops the oldest pictures that only the cache holds, beyond the limit of their kind.
    void TrimMemory(bool isBig);
    // Starts one queued download if a slot is free; false when nothing was started.
    bool DispatchStep();
    void StartAskedDownloads();
    bool IsFileHost() const;
    bool IsDueForRetry(const TextureDownloadDescriptor& d) const;
    static std::string RefusalOf(const ImageResult& image);
    void Enqueue(TextureDownloadDescriptor descriptor);
    void StartDownload(TextureDownloadDescriptor descriptor);
    void OnResponse(const DescriptorPtr& d, HttpResponse& response);
    void DownloadSucceeded(const DescriptorPtr& d, TexturePtr texture, Bytes bytes);
    void DownloadFailed(const DescriptorPtr& d, const std::string& error, bool sent);
    void ScheduleRetry(const DescriptorPtr& d, bool sent);
    const TextureDownloadDescriptor* FindFailed(std::string_view id, bool isBig) const;
    void ReachabilitySampled(bool reachable);
    void RemoveProcessing(const DescriptorPtr& d);
    void LoadFromCache(const std::string& id, bool isBig);
    void CacheLoaded(const std::string& id, bool isBig, TexturePtr texture);
    void CacheFileBroken(const std::string& id, bool isBig, const std::string& error);
    void WriteToCache(const std::string& id, bool isBig, TexturePtr texture, Bytes bytes);
    void SampleReachability();
    bool IsUsableId(std::string_view id);
    void DownloadSelectedBigSprite() { BreakDownloadSelectedBigSprite(); }

    std::deque<TextureDownloadDescriptor> texturesDownloadingQueue;
    std::vector<TextureDownloadDescriptor> visibleTextures;
    std::vector<DescriptorPtr> processingDownloads;
    std::vector<TextureDownloadDescriptor> texturesFailDownloads;
    std::vector<TextureDownloadDescriptor> cachedTexturesDownloading;
    TextureCache smallTextures;
    TextureCache bigTextures;
    std::deque<std::string> smallLoadOrder;  // ids as they entered the caches, oldest first
    std::deque<std::string> bigLoadOrder;
    bool isCacheEnabled = true;

    std::shared_ptr<CatalogueDescriptors> _descriptors = std::make_shared<CatalogueDescriptors>();
    HttpClient _http{MaxDownloadsWithAsked};
    double _dispatchTimer = 0.0;
    double _internetTimer = 0.0;
    bool _isPolling = false;
    bool _probePending = false;
    std::string _probedUrl;
    std::unordered_set<std::string> _reportedIds;
    std::minstd_rand _retryJitter{std::random_device{}()};  // not the game's shared generator
};

}  // namespace jigsaw
