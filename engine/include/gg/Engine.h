#pragma once
// The engine context: every engine service, created by the platform (player, tests) from the
// backends it chose, and reachable by the game through Engine::get().

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "gg/ActionManager.h"
#include "gg/AssetSource.h"
#include "gg/Audio.h"
#include "gg/Director.h"
#include "gg/Events.h"
#include "gg/FileOps.h"
#include "gg/JavaInterface.h"
#include "gg/KeyValueStore.h"
#include "gg/Log.h"
#include "gg/Random.h"
#include "gg/Scheduler.h"
#include "gg/Texture.h"
#include "gg/Trace.h"

namespace gg {

struct ParticleConfig;

/// What the platform hands the engine.
struct EngineConfig {
    std::string assetDir = ".";                 ///< folder of pictures, sounds, particle files
    std::unique_ptr<AssetSource> assets;        ///< null = the files of assetDir
    std::string storePath;                      ///< key-value store file ("" = memory only)
    std::string languageCode = "en";            ///< device language, two letters
    std::optional<uint64_t> seed;               ///< platform random seed; nullopt = unseeded
    Size frameSize{768, 1024};                  ///< device frame in pixels
    std::unique_ptr<AudioDevice> audio;         ///< null = silent
    std::unique_ptr<HostChannel> host;          ///< null = no host
    std::unique_ptr<FileOps> files;             ///< null = POSIX
    TraceSink* traceSink = nullptr;             ///< where engine events go
    bool assetEvents = false;                   ///< report every asset file opened
};

/// Owns the engine's services. One engine is current at a time (the last constructed).
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; there must be one.
    [[nodiscard]] static Engine& get();
    [[nodiscard]] static bool exists();

    [[nodiscard]] Director& director() { return *director_; }
    [[nodiscard]] Scheduler& scheduler() { return *scheduler_; }
    [[nodiscard]] ActionManager& actions() { return *actions_; }
    [[nodiscard]] EventDispatcher& events() { return *events_; }
    [[nodiscard]] TextureCache& textures() { return *textures_; }
    [[nodiscard]] Audio& audio() { return *audio_; }
    [[nodiscard]] KeyValueStore& store() { return *store_; }
    [[nodiscard]] Log& log() { return *log_; }
    [[nodiscard]] Random& random() { return *random_; }
    [[nodiscard]] JavaInterface& java() { return *java_; }
    [[nodiscard]] Trace& trace() { return trace_; }
    [[nodiscard]] FileOps& files() { return *files_; }
    /// Where every picture, particle file and sound is read from.
    [[nodiscard]] AssetSource& assets() { return *assets_; }
    [[nodiscard]] const std::string& languageCode() const { return languageCode_; }
    /// The device frame size the platform reported (pixels).
    [[nodiscard]] Size frameSize() const { return frameSize_; }
    /// The platform's drawing surface exists and has this size (pixels).
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    /// Seed for the next particle system's own generator (deterministic, not the platform source).
    [[nodiscard]] uint64_t nextParticleSeed() { return ++particleSeed_; }
    /// A particle file's settings, read and parsed once per name: a burst that plays the file
    /// again reuses them. Null when the file is missing or broken; why in reason on the first
    /// call for that file (later calls remember the failure without reading again).
    [[nodiscard]] const ParticleConfig* particleConfig(const std::string& file, std::string& reason);
    /// Notes a particle file that cannot be used; true the first time for that file (log it then).
    [[nodiscard]] bool noteBrokenParticleFile(const std::string& file) { return brokenParticleFiles_.insert(file).second; }

private:
    Trace trace_;
    std::string languageCode_;
    Size frameSize_;
    uint64_t particleSeed_ = 0x9E3779B97F4A7C15ull;
    std::set<std::string> brokenParticleFiles_;
    std::map<std::string, std::unique_ptr<ParticleConfig>> particleConfigs_;  ///< null: missing or broken
    std::unique_ptr<FileOps> files_;
    std::unique_ptr<AssetSource> assets_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<JavaInterface> java_;
    std::unique_ptr<Director> director_;
    Engine* previous_ = nullptr;
};

}  // namespace gg
