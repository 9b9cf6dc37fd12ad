/*
 * Turns the command line into one of three jobs: the prefs subcommand, the data check, or a run of
 * the game. Options are parsed into one AppOptions, combinations that cannot work are refused, and
 * the two subcommands return before the display is looked at. The data check reads sounds, sprites
 * and textures first and hands their names to an engine, in which the scenes and templates are
 * then built. A run creates the App, loads its first scene, sets the bot if asked, and then goes
 * headless or windowed.
 */
#include "platform/app/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>
#include <thread>

#include <CLI/CLI.hpp>

#include "platform/anim/animator_controller.h"
#include "platform/app/app.h"
#include "platform/audio/clip_library.h"
#include "platform/data/json_file.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/prefs_command.h"
#include "platform/render/art_files.h"
#include "platform/render/sprite_sheet.h"
#include "platform/scene/scene_loader.h"
#include "platform/sdl/sdl.h"
#include "platform/settings/settings.h"

namespace toval {

namespace {

// The whole text must match, each number having two to five digits and no leading zero, so both
// lie in 10 to 99999 and std::stoi cannot overflow. "1280x720" gives 1280 and 720; "9x720" and
// "1280x720px" are refused. On false, width and height keep the values they had.
bool parseSize(const std::string& text, int& width, int& height) {
    static const std::regex pattern(R"(([1-9][0-9]{1,4})x([1-9][0-9]{1,4}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return false;
    width = std::stoi(match[1]);
    height = std::stoi(match[2]);
    return true;
}

bool hasDisplay() {
#ifdef __EMSCRIPTEN__
    // The page is the display.
    return true;
#else
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
#endif
}

// Prints each error once: a template's error shows in every scene that uses it and in the template itself.
class ErrorPrinter {
public:
    explicit ErrorPrinter(std::ostream& err) : err_(err) {}

    // Prints the errors of one file or scene.
    void print(const std::vector<std::string>& errors) {
        // The set remembers each text printed so far, and insert reports whether it was new, so a
        // repeat prints nothing.
        for (const std::string& error : errors)
            if (printed_.insert(error).second) err_ << error << "\n";
        // Counts the call, not the lines: a file whose errors were all printed before is still
        // broken. Two scenes sharing one bad template print its error once but add 2 here, and the
        // template itself adds a third.
        if (!errors.empty()) ++broken_;
    }
    int broken() const { return broken_; }

private:
    // Held by reference, so the stream must outlive the printer.
    std::ostream& err_;
    std::set<std::string> printed_;
    int broken_ = 0;
};

std::vector<std::string> jsonFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so a data folder without templates or animations simply yields no files.
    // Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
    // Directory order is unspecified; sorting keeps the errors in the same order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> messages(const std::vector<DataError>& errors) {
    std::vector<std::string> lines;
    for (const DataError& error : errors) lines.push_back(error.message());
    return lines;
}

// Empty when the file is good, otherwise a single message: a file that cannot be read never
// reaches the controller's own checks.
std::vector<std::string> checkAnimation(const std::string& path) {
    DataError error;
    const std::optional<JsonFile> file = JsonFile::read(path, "animation file", error);
    if (!file) return {error.message()};
    AnimatorController::LoadResult loaded = AnimatorController::fromFile(*file);
    if (!loaded.ok()) return {loaded.error};
    return {};
}

using Names = std::set<std::string, std::less<>>;

// The names of one kind that the check has read, for the scenes that name them.
template <Named kind>
class ReadNames final : public NameCatalogue<kind> {
public:
    explicit ReadNames(Names names) : names_(std::move(names)) {}
    // Names compares with std::less<>, so a string_view is looked up without building a
    // std::string.
    bool contains(std::string_view name) const override { return names_.contains(name); }

private:
    Names names_;
};

}  // namespace

// The order matters: the name catalogues must be in the engine before the first scene or template
// is built. A folder without scenes fails at once, with no summary line on `out`. Every other
// error is collected and the check goes on, so one run shows them all.
int checkScenes(const ClassRegistry& registry, const std::string& dataFolder, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    SceneCatalogue catalogue(dataFolder);
    if (catalogue.names().empty()) {
        err << catalogue.folder() << ": no scenes found\n";
        return kExitFailure;
    }
    // One printer serves the whole check, so an error already shown for a scene stays silent when
    // its template is built, and the count at the end covers every kind of file.
    ErrorPrinter printer(err);
    std::vector<std::string> summary;

    // The sounds first: scenes name their clips.
    ClipLibrary clips;
    const std::string audioFolder = dataFolder + "/audio";
    // Remembers whether the folder exists, not whether it holds sounds: an empty folder still adds
    // a catalogue, one that knows no names, while a missing folder adds none.
    const bool hasSounds = fs::is_directory(audioFolder);
    const std::vector<std::string> sounds = jsonFilesIn(audioFolder);
    for (const std::string& path : sounds) {
        DataError error;
        const std::optional<std::string> text = readDataFile(path, "sound description", error);
        printer.print(text ? messages(clips.loadText(path, *text)) : std::vector<std::string>{error.message()});
    }

    Log log;
    // An in-memory store keeps the check away from the player's own preferences.
    PrefOpenResult prefs = PrefStore::open(":memory:", DamagedPolicy::Refuse);
    // The engine gets plain pointers to the registry, catalogue, store and log. Those made here
    // are declared before it, so they are destroyed after it.
    EngineConfig config;
    config.registry = &registry;
    config.scenes = &catalogue;
    config.prefs = prefs.store.get();
    config.log = &log;
    Engine engine(config);
    if (hasSounds) {
        const std::vector<std::string> names = clips.names();
        engine.addSystem(std::make_unique<ReadNames<Named::SoundClip>>(Names(names.begin(), names.end())));
    }

    // The art too, for the same reason: the sprites (the sheet's placeholder among them) and the textures
    // that read without a problem.
    Names sprites{std::string(kMissingSprite)};
    const std::string spriteFile = dataFolder + "/ui/sprites.json";
    const bool hasSprites = fs::exists(spriteFile);
    if (hasSprites) {
        std::vector<DataError> problems;
        // Every sprite the loader returns is entered, even when it also reports problems with the
        // file, so the good ones remain known to the scenes.
        for (const SpriteDescription& sprite : loadSpriteFile(spriteFile, problems)) sprites.insert(sprite.name);
        printer.print(messages(problems));
        engine.addSystem(std::make_unique<ReadNames<Named::Sprite>>(std::move(sprites)));
    }
    Names textures;
    std::error_code noTextures;
    const auto texturePaths = textureFiles(dataFolder + "/textures", noTextures).value_or(std::vector<fs::path>{});
    for (const fs::path& path : texturePaths) {
        std::vector<DataError> problems;
        // The name comes from the loaded texture, not from its path. A file that gives no texture
        // adds no name, so a scene that uses it can be reported as well.
        if (const auto texture = loadTextureFile(path.string(), problems)) textures.insert(texture->name);
        printer.print(messages(problems));
    }
    // When listing the folder set the error code, the path list above is empty and no texture
    // catalogue is added.
    if (!noTextures) engine.addSystem(std::make_unique<ReadNames<Named::Texture>>(std::move(textures)));

    for (const std::string& name : catalogue.names()) {
        DataError error;
        const std::string path = catalogue.pathOf(name);
        const std::optional<std::string> text = readDataFile(path, "scene file", error);
        // An unreadable file gives its one read error; a readable one gives whatever building it
        // turns up.
        printer.print(text ? buildScene(engine, *text, path).errors : std::vector<std::string>{error.message()});
    }
    // "1 scene", "3 scenes"; nothing for none.
    auto count = [&summary](size_t files, const std::string& kind) {
        if (files > 0) summary.push_back(std::to_string(files) + " " + kind + (files == 1 ? "" : "s"));
    };
    count(catalogue.names().size(), "scene");

    // Each template on its own too, so that one no scene uses yet is checked as well.
    const std::vector<std::string> templates = jsonFilesIn(dataFolder + "/templates");
    for (const std::string& path : templates) {
        // The template's name is the file name without folder and extension: templates/target.json
        // is built as "target".
        printer.print(buildTemplate(engine, fs::path(path).stem().string(), path).errors);
    }
    count(templates.size(), "template");

    const std::vector<std::string> animations = jsonFilesIn(dataFolder + "/animations");
    for (const std::string& path : animations) printer.print(checkAnimation(path));
    count(animations.size(), "animation");
    if (hasSprites) summary.push_back("the sprites");
    const std::string textFile = textFileOf(dataFolder);
    if (fs::exists(textFile)) {
        std::vector<DataError> problems;
        loadTextHaloFile(textFile, problems);
        printer.print(messages(problems));
        summary.push_back("the text halo");
    }
    count(texturePaths.size(), "texture");
    count(sounds.size(), "sound");

    const std::string settingsPath = Settings::defaultsPath(dataFolder);
    if (fs::exists(settingsPath)) {
        std::string error;
        // Loaded only to find errors; the settings themselves are dropped.
        if (!Settings::load(settingsPath, error)) printer.print({error});
        summary.push_back("the settings");
    }

    std::string checked;
    // The first part gets no separator, the last " and ", those between ", ": three parts read "3
    // scenes, 1 template and the settings". Testing for the first before the last keeps a lone
    // part free of "and".
    for (size_t i = 0; i < summary.size(); ++i)
        checked += (i == 0 ? "" : i + 1 == summary.size() ? " and " : ", ") + summary[i];
    out << checked << " checked, " << printer.broken() << " with errors\n";
    return printer.broken() == 0 ? kExitOk : kExitFailure;
}

// Parses, then checks, then runs. The checks come before App::create, so a refused combination
// opens no store, log or window.
int runCommandLine(int argc, char** argv, const GameDefinition& game) {
    CLI::App cli("Toval, a 3D archery game", "toval");
    // No subcommand at all is allowed, since a bare call plays the game.
    cli.require_subcommand(0, 1);
    cli.set_version_flag("--version", std::string("toval ") + TOVAL_VERSION, "print the version and quit");

    AppOptions options;
    bool headless = false;
    std::string size;
    double seconds = 0.0;
    long frames = 0;
    cli.add_flag("--headless", headless, "run without a window");
    cli.add_option("--scene", options.scene, "start in that scene instead of the splash");
    cli.add_option("--prefs", options.prefsPath, "the preference store (\":memory:\" for none)");
    cli.add_option("--settings", options.settingsPath, "settings file")->check(CLI::ExistingFile);
    cli.add_option("--data", options.dataFolder, "the game's data folder")->check(CLI::ExistingDirectory);
    auto* secondsOption =
        cli.add_option("--seconds", seconds, "stop after S seconds of run time")->check(CLI::PositiveNumber);
    auto* framesOption = cli.add_option("--frames", frames, "stop after N frames")->check(CLI::PositiveNumber);
    secondsOption->excludes(framesOption);
    cli.add_option("--dt", options.frameSeconds, "frame time of headless runs in seconds")
        ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--size", size, "screen size in pixels, WxH");
    cli.add_option("--input", options.inputPath, "replay input events from this file")->check(CLI::ExistingFile);
    cli.add_option("--record", options.recordPath,
                   "write the run's input (the player's and --input's) to this file, to replay with --input");
    cli.add_option("--log", options.logPath, "write the game's log lines here ('-' = stdout)");
    cli.add_option("--dump", options.dumpPath, "at the end, write a JSON summary of the run here ('-' = stdout)");
    cli.add_option("--seed", options.seed, "seed for every random draw");
    cli.add_flag("--autoplay", options.autoplay, "let the level bot play the scene (with --headless)");
    cli.add_flag("--fullscreen", options.fullscreen, "play in full screen (F11 switches)");
    auto* screenshot = cli.add_option("--screenshot", options.screenshotPath, "save a PNG of the window ...");
    auto* screenshotAt =
        cli.add_option("--at", options.screenshotAt, "... at S seconds of run time")->check(CLI::NonNegativeNumber);
    // One way only: --screenshot without --at is an error, while --at alone is accepted.
    screenshot->needs(screenshotAt);

    CLI::App* prefs = cli.add_subcommand("prefs", "read or change the preference store");
    std::vector<std::string> prefsArgs;
    prefs->add_option("args", prefsArgs, "list | get KEY | set KEY VALUE | delete-all")->required();
    // Bound to the same field as the main --prefs, so the path may stand before or after the
    // subcommand's name.
    prefs->add_option("--prefs", options.prefsPath, "the preference store");

    CLI::App* scenes = cli.add_subcommand("scenes", "work with the scene files");
    CLI::App* check = scenes->add_subcommand("check", "check every scene, template and data file; print every error");
    check->add_option("--data", options.dataFolder, "the game's data folder")->check(CLI::ExistingDirectory);
    scenes->require_subcommand(1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        // Help and version requests also arrive as a ParseError, with status 0. The library's
        // other codes all become kExitUsage.
        const int status = cli.exit(failure);
        return status == 0 ? kExitOk : kExitUsage;
    }
    if (!size.empty() && !parseSize(size, options.width, options.height)) {
        std::cerr << "toval: --size: \"" << size << "\" is not WIDTHxHEIGHT in pixels, such as 1280x720\n";
        return kExitUsage;
    }
    // An option converts to true only if it was given. Otherwise options.seconds and
    // options.frames stay unset, which the default limit further down relies on.
    if (*secondsOption) options.seconds = seconds;
    if (*framesOption) options.frames = frames;

    // The subcommands are handled before the display test, so they also work on a machine without
    // a screen.
    if (*prefs) {
        std::string path = options.prefsPath.empty() ? PrefStore::defaultPath() : options.prefsPath;
        return runPrefsCommand(prefsArgs, path, std::cout, std::cerr);
    }
    if (*check) {
        return checkScenes(*game.registry,
                           options.dataFolder.empty() ? SceneCatalogue::defaultDataFolder() : options.dataFolder,
                           std::cout, std::cerr);
    }
    if (!headless && !hasDisplay()) {
        std::cerr << "toval: there is no display to open a window on (DISPLAY is not set).\n"
                     "To run without a window:\n"
                     "  toval --headless --scene archery --seconds 10 --log -\n";
        return kExitFailure;
    }
    // Refused here instead of ignored, so that nobody waits for a picture or recording that a
    // headless run would not write.
    if (headless && (!options.screenshotPath.empty() || !options.recordPath.empty())) {
        std::cerr
            << "toval: --screenshot and --record need the window; leave out --headless (use Xvfb where there is no "
               "screen)\n";
        return kExitUsage;
    }
    options.windowed = !headless;
    if (options.windowed) options.logToStderr = true;
    if (options.autoplay && !options.inputPath.empty()) {
        std::cerr << "toval: --autoplay and --input both drive the game; give one of them\n";
        return kExitUsage;
    }
    // The bot's games are not the player's: without --prefs it plays on a store thrown away at the end.
    if (options.autoplay && options.prefsPath.empty()) options.prefsPath = ":memory:";
    // The bot ends the run itself once the level is decided; the limit only stops a bot that is stuck.
    if (!options.windowed && !options.seconds && !options.frames) options.seconds = options.autoplay ? 600.0 : 10.0;

        // SDL and the libraries it pulls along load while the first scene does. The thread is joined, not only
        // waited for, before the window opens: SDL's video start may fork (D-Bus), and a thread still on its way
        // out at that moment can leave the child a lock it never gets.
#ifndef __EMSCRIPTEN__  // the browser build links SDL in
    std::jthread sdlLoader;
    // A headless run leaves the thread object empty. The error returns below need no join of their
    // own, because a std::jthread joins when it is destroyed.
    if (options.windowed)
        sdlLoader = std::jthread([] {
            std::string ignored;
            sdl::open(ignored);
        });
#endif
    std::string error;
    std::unique_ptr<App> app = App::create(options, *game.registry, game.firstScene, error);
    if (!app) {
        std::cerr << "toval: " << error << "\n";
        return kExitUsage;
    }
    // From here the App exists and has its log, so the reason is logged there and this message
    // only names the scene that was asked for.
    if (!app->loadFirstScene()) {
        std::cerr << "toval: cannot start in scene \"" << (options.scene.empty() ? game.firstScene : options.scene)
                  << "\" (see the errors above)\n";
        return kExitUsage;
    }
    if (options.autoplay) {
        // makeBot is a std::function, and calling an empty one would throw.
        if (!game.makeBot) {
            std::cerr << "toval: this game has no level bot\n";
            return kExitUsage;
        }
        app->setDriver(game.makeBot());
    }
    if (!options.windowed) return app->runHeadless();
#ifndef __EMSCRIPTEN__
    // Only a windowed run gets this far, so the thread was started; joining an empty one would
    // throw.
    sdlLoader.join();
#endif
    return app->runWindowed();
}

}  // namespace toval
