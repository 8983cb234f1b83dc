#include "gg/Engine.h"

#include <cstdio>
#include <cstdlib>

#include "gg/ParticleSystem.h"

namespace gg {

namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(EngineConfig config)
    : languageCode_(std::move(config.languageCode)),
      frameSize_(config.frameSize) {
    trace_.setSink(config.traceSink);
    trace_.setAssetEvents(config.assetEvents);
    files_ = config.files ? std::move(config.files) : std::make_unique<PosixFileOps>();
    assets_ = config.assets ? std::move(config.assets) : std::make_unique<FolderAssetSource>(config.assetDir);
    log_ = std::make_unique<Log>(trace_);
    random_ = std::make_unique<Random>(config.seed);
    scheduler_ = std::make_unique<Scheduler>();
    actions_ = std::make_unique<ActionManager>();
    events_ = std::make_unique<EventDispatcher>(trace_);
    textures_ = std::make_unique<TextureCache>(*assets_, trace_, *log_);
    audio_ = std::make_unique<Audio>(std::move(config.audio), *assets_, trace_);
    // The store logs a damaged file through the engine's log and trace, which exist by now.
    store_ = std::make_unique<KeyValueStore>(config.storePath, *files_, *log_, trace_);
    java_ = std::make_unique<JavaInterface>(std::move(config.host), trace_);
    director_ = std::make_unique<Director>(*scheduler_, *actions_, *events_, trace_, frameSize_);
    // A screen's pictures go with it unless the next screen shows them too.
    director_->setSceneFreedHandler([this] { textures_->releaseUnused(); });
    // Going to the background may be the last chance to write what a flush could not.
    director_->setAnimationStoppedHandler([this] { (void)store_->flushPending(); });
    previous_ = current;
    current = this;
}

Engine::~Engine() {
    // The running scene goes first, while this engine is still current: its nodes reach the
    // director, the scheduler, the action manager and the dispatcher as they leave. The director
    // stays reachable while its destructor runs (reset() would clear the pointer first).
    delete director_.get();
    (void)director_.release();
    textures_.reset();
    java_.reset();
    store_.reset();
    audio_.reset();
    events_.reset();
    actions_.reset();
    scheduler_.reset();
    random_.reset();
    log_.reset();
    assets_.reset();
    files_.reset();
    // Unlink from the chain of engines, also when a later one is still alive.
    if (current == this) {
        current = previous_;
    } else {
        for (Engine* e = current; e; e = e->previous_)
            if (e->previous_ == this) e->previous_ = previous_;
    }
}

Engine& Engine::get() {
    if (!current) {
        std::fprintf(stderr, "gg::Engine::get(): no engine exists; the platform creates one before any game code runs\n");
        std::abort();
    }
    return *current;
}

bool Engine::exists() { return current != nullptr; }

const ParticleConfig* Engine::particleConfig(const std::string& file, std::string& reason) {
    if (const auto it = particleConfigs_.find(file); it != particleConfigs_.end()) return it->second.get();
    ReadError readError{true, {}};
    const std::optional<std::string> text = file.empty() ? std::nullopt : assets_->read(file, &readError);
    trace_.asset("particles", file, text.has_value());
    auto config = std::make_unique<ParticleConfig>();
    if (!text) {
        // A file the source refused (too large, not a regular file) says so.
        reason = readError.missing ? "file not found or unreadable" : readError.reason;
        config.reset();
    } else if (std::string clamped; !ParticleConfig::parse(*text, *config, &reason, &clamped)) {
        config.reset();  // reason says why
    } else if (!clamped.empty()) {
        log_->print(LogPriority::Warn, "engine", "particle file '%s': values out of bounds clamped: %s", file.c_str(),
                    clamped.c_str());
    }
    return particleConfigs_.emplace(file, std::move(config)).first->second.get();
}


}  // namespace gg
