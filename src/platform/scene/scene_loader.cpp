#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/data/file_cache.h"
#include "platform/data/json_file.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/scene/scene_catalogue.h"

namespace toval {

namespace {

using nlohmann::json;

constexpr std::string_view kTemplatePrefix = "@template:";
constexpr size_t kNoIndex = static_cast<size_t>(-1);

enum ObjectKey : size_t {
    kName,
    kTag,
    kActive,
    kPosition,
    kEuler,
    kScale,
    kComponents,
    kChildren,
    kTemplate,
    kOverrides,
    kObjectKeyCount
};
constexpr std::string_view kObjectKeys[kObjectKeyCount] = {"name",  "tag",        "active",   "position", "euler",
                                                           "scale", "components", "children", "template", "overrides"};

size_t objectKeyOf(std::string_view key) {
    return static_cast<size_t>(std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) -
                               std::begin(kObjectKeys));
}

bool validTemplateName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    }) && name.find("..") == std::string::npos;
}

std::string_view classOf(const json& component) {
    const auto cls = component.is_object() ? component.find("class") : component.end();
    return cls != component.end() && cls->is_string() ? std::string_view(cls->get_ref<const std::string&>())
                                                      : std::string_view();
}

const json* memberOf(const json& entry, std::string_view key) {
    if (!entry.is_object()) return nullptr;
    const auto found = entry.find(key);
    return found == entry.end() ? nullptr : &*found;
}

struct TemplateFile {
    std::shared_ptr<const JsonFile> parsed;  // null when it cannot be read or parsed
    bool missing = false;                    // it cannot be read
    DataError error;
};

TemplateFile readTemplateFile(const std::string& path) {
    static FileCache<TemplateFile>& cache = *new FileCache<TemplateFile>;  // lives to the end: no teardown at exit
    return cache.get(path, [](const std::string& at) {
        TemplateFile file;
        std::optional<std::string> text = readDataFile(at, "template file", file.error);
        file.missing = !text;
        if (text) {
            std::optional<JsonFile> parsed = JsonFile::parse(std::move(*text), at, file.error);
            if (parsed) file.parsed = std::make_shared<const JsonFile>(std::move(*parsed));
        }
        return file;
    });
}

// Where a value was written: its file and its key path, kept as a chain of steps ("children", 2) so that the
// path is put into words only for a problem found.
struct Source {
    const Source* parent = nullptr;
    size_t file = 0;  // the builder's files_
    std::string_view key;
    size_t index = kNoIndex;  // with `key`: that member's index-th item

    std::string keyPath() const {
        std::string path = parent ? parent->keyPath() : std::string();
        if (!key.empty()) path = member(path, key);
        if (index != kNoIndex) path = item(path, index);
        return path;
    }
};

// The templates an entry was written within, innermost first: a child a template file gives lies within
// that template, a child an instance adds lies where the instance does.
struct Within {
    const Within* outer = nullptr;
    std::string_view name;

    static bool holds(const Within* within, std::string_view name) {
        for (; within; within = within->outer)
            if (within->name == name) return true;
        return false;
    }
    static size_t depth(const Within* within) {
        size_t count = 0;
        for (; within; within = within->outer) ++count;
        return count;
    }
    // "a -> b -> NAME", outermost first, from the first of `from` on.
    static std::string joined(const Within* within, std::string_view from, std::string_view name) {
        std::vector<std::string_view> names;
        for (; within; within = within->outer) names.push_back(within->name);
        std::reverse(names.begin(), names.end());
        auto first = from.empty() ? names.begin() : std::find(names.begin(), names.end(), from);
        std::string text;
        for (; first != names.end(); ++first) text += cut(*first, kMostEchoed) + " -> ";
        return text + cut(name, kMostEchoed);
    }
};

// One layer of an object as a file gives it: a template's root, the entry that names the template, a patch
// an instance gives for a part. An object is built from its layers in order, the later ones winning; none is
// copied or changed, so an instance costs what it adds.
struct Layer {
    const json* entry = nullptr;
    const Source* source = nullptr;
    const Within* within = nullptr;
};

// A patch for a part of the object being built: `chain` leads to it through the child entries, from one of
// the object's own children down.
struct Override {
    std::vector<const json*> chain;
    Layer patch;
};

// What an object is built from.
struct Assembly {
    std::vector<Layer> layers;
    std::vector<Override> overrides;  // for its parts, in the order they were given
    // The overrides for each part, by the part's entry: within one object's layers an entry lies at one place.
    std::unordered_map<const json*, std::vector<size_t>> overridesOf;
    bool instance = false;  // it names a template: "~" in its parts means it

    void add(Override given) {
        overridesOf[given.chain.back()].push_back(overrides.size());
        overrides.push_back(std::move(given));
    }
    template <typename Visit>
    void forPatchesOf(const json* part, Visit visit) const {
        if (const auto found = overridesOf.find(part); found != overridesOf.end())
            for (const size_t index : found->second) visit(overrides[index].patch);
    }
};

// A place in words, put together only for a problem found.
struct Place {
    enum class Kind { None, Root, Under, Object, Child };  // None: the file as a whole
    Kind kind = Kind::None;
    const SceneObject* object = nullptr;  // the object, or its parent for Under and Child
    size_t index = 0;                     // Root: objects[index]; Child: children[index]
    std::string_view component;
    std::string_view field;
    std::string_view key;  // an object's own key: ", \"position\""

    std::string words() const {
        switch (kind) {
            case Kind::None:
                return {};
            case Kind::Root:
                return item("objects", index);
            case Kind::Under:
                return "object under \"" + (object ? object->path() : std::string("(top)")) + "\"";
            case Kind::Child:
                return "object \"" + object->path() + "\", children[" + std::to_string(index) + "]";
            case Kind::Object:
                break;
        }
        std::string text = "object \"" + object->path() + "\"";
        if (!component.empty()) text += ", component \"" + std::string(component) + "\"";
        if (!field.empty()) text += ", field \"" + std::string(field) + "\"";
        if (!key.empty()) text += ", \"" + std::string(key) + "\"";
        return text;
    }
    Place withField(std::string_view name) const {
        Place place = *this;
        place.field = name;
        return place;
    }
    Place withKey(std::string_view name) const {
        Place place = *this;
        place.key = name;
        return place;
    }
};

// Where a problem would be: the value's source, the key below it ("position") and the place in words.
struct Where {
    const Source* source = nullptr;
    std::string_view subPath;
    Place place;
};

class SceneBuilder final : public FieldReader {
public:
    SceneBuilder(Engine& engine, const std::string& where, bool alone = false)
        : engine_(engine), where_(where), alone_(alone) {}

    SceneBuildResult build(const std::string& text) {
        DataError error;
        std::optional<JsonFile> file = JsonFile::parse(text, where_, error);
        if (!file) {
            fail(error);
            return std::move(result_);
        }
        files_.push_back(std::make_shared<const JsonFile>(std::move(*file)));
        const JsonFile& scene = *files_.front();
        const json& document = scene.value();
        if (!document.is_object()) {
            fail(scene.errorAt("", "a scene file holds one JSON object with an \"objects\" list"));
            return std::move(result_);
        }
        for (const auto& [key, value] : document.items()) {
            if (key != "objects" && key != "templates")
                fail(scene.errorAt(key, "unknown key " + echo(key) + " at the top"));
        }
        if (const json* templates = memberOf(document, "templates")) {
            if (templates->is_object())
                localTemplates_ = templates;
            else
                fail(scene.errorAt("templates", "\"templates\" must map names to object entries"));
        }
        const json* objects = memberOf(document, "objects");
        if (!objects || !objects->is_array()) {
            fail(scene.errorAt(objects ? "objects" : "", "the scene needs an \"objects\" list"));
            return std::move(result_);
        }
        const Source* top = source(nullptr, 0, {});
        for (size_t i = 0; i < objects->size() && !overLimit_; ++i) {
            const json& entry = (*objects)[i];
            const Place place{.kind = Place::Kind::Root, .index = i};
            const Source* at = source(top, 0, "objects", i);
            if (!isEntry(entry, at, place)) continue;
            Assembly assembly;
            assembly.layers.push_back({&entry, at, nullptr});
            SceneObject* root = buildObject(std::move(assembly), place, nullptr, nullptr, result_.objects, 1);
            if (root) roots_.push_back(root);
        }
        if (!overLimit_) resolveReferences();
        if (!overLimit_) checkLimitsPerScene();
        if (!result_.errors.empty()) {
            result_.objects.clear();
            result_.templates.clear();
        }
        return std::move(result_);
    }

    void objectRef(ObjectRef& slot, const std::string& path, const std::string& component,
                   bool (*carries)(const SceneObject&)) override {
        pending_.push_back({&slot, path, component, carries, instanceRoot_, context_, reading_});
    }

    std::string checkName(Named kind, const std::string& name) override {
        if (name.empty()) return {};
        const auto [exists, what] = kind == Named::SoundClip ? std::pair(known<Named::SoundClip>(name), "sound clip")
                                    : kind == Named::Sprite  ? std::pair(known<Named::Sprite>(name), "sprite")
                                                             : std::pair(known<Named::Texture>(name), "texture");
        return exists ? std::string() : std::string("there is no ") + what + " named " + echo(name);
    }

    template <Named kind>
    bool known(const std::string& name) const {
        const NameCatalogue<kind>* names = engine_.system<NameCatalogue<kind>>();
        return !names || names->contains(name);
    }

    std::string dataFolder() override {
        return engine_.scenes() ? engine_.scenes()->dataFolder() : SceneCatalogue::defaultDataFolder();
    }

private:
    struct PendingRef {
        ObjectRef* slot;
        std::string path;
        std::string component;
        bool (*carries)(const SceneObject&);
        SceneObject* instanceRoot;
        Where context;
        const Component* owner;
    };

    // A child entry of an object, with where it was written and the templates it lies within.
    struct Child {
        const json* entry;
        const Source* source;
        const Within* within;
    };

    // A component as its layers give it: the n-th of a class in a later layer patches the n-th of that class.
    struct ComponentLayer {
        const json* data;
        const Source* source;
    };
    struct ComponentLayers {
        ComponentLayer first;
        std::vector<ComponentLayer> patches;  // most components have none

        const ComponentLayer& last() const { return patches.empty() ? first : patches.back(); }
        // The source of the last layer that gives `key`.
        const Source* sourceOf(std::string_view key) const {
            for (auto patch = patches.rbegin(); patch != patches.rend(); ++patch)
                if (memberOf(*patch->data, key)) return patch->source;
            return first.source;
        }
    };

    // A list the layers give ("components", "children"): added to by each later list, replaced by a value
    // that is not a list, which is then an error.
    template <typename T>
    struct Accumulated {
        std::vector<T> items;
        const Layer* notAList = nullptr;
        bool given = false;

        // Takes in one layer's value: true when it is a list that adds to the lists below, false when it
        // starts afresh (the first list, or one after a value that was none) or is no list (`notAList`).
        bool take(const json& value, const Layer& layer) {
            if (!value.is_array()) {
                *this = {{}, &layer, true};
                return false;
            }
            const bool adds = given && !notAList;
            if (!adds) *this = {{}, nullptr, true};
            return adds;
        }
    };

    const Source* source(const Source* parent, size_t file, std::string_view key, size_t index = kNoIndex) {
        return &sources_.emplace_back(Source{parent, file, key, index});
    }
    const Within* within(const Within* outer, std::string_view name) {
        return &withins_.emplace_back(Within{outer, name});
    }

    void fail(const DataError& error) { result_.errors.push_back(error.message()); }
    void fail(const Where& where, std::string problem) {
        DataError error{.file = where_};
        if (where.source) {
            const std::string path = where.source->keyPath();
            error = files_[where.source->file]->errorAt(where.subPath.empty() ? path : member(path, where.subPath), "");
        }
        error.place = where.place.words();
        error.problem = std::move(problem);
        fail(error);
    }

    // An object's own keys as its layers give them, the last layer that gives one winning.
    struct EntryView {
        const json* value[kObjectKeyCount] = {};
        const Layer* layer[kObjectKeyCount] = {};
        const Layer* last = nullptr;
        std::vector<std::pair<std::string_view, const Layer*>> unknown;  // keys it does not know, as given

        explicit EntryView(const std::vector<Layer>& layers) : last(&layers.back()) {
            for (const Layer& given : layers) {
                for (const auto& [key, data] : given.entry->items()) {
                    const size_t known = objectKeyOf(key);
                    if (known == kObjectKeyCount) {
                        unknown.emplace_back(key, &given);
                    } else {
                        value[known] = &data;
                        layer[known] = &given;
                    }
                }
            }
        }
        // Where key `known` was given, or the object as a whole when it was not.
        Where at(size_t known, const Place& place) const {
            return layer[known] ? Where{layer[known]->source, kObjectKeys[known], place} : whole(place);
        }
        Where whole(const Place& place) const { return {last->source, {}, place}; }
    };

    // Every instance takes in its template's text: the instances may add up to kMostTemplateBytes of it.
    bool takeTemplate(const Where& where, size_t bytes) {
        templateBytes_ += bytes;
        if (templateBytes_ <= kMostTemplateBytes) return true;
        fail(where, "the scene's template instances copy more than " +
                        std::to_string(kMostTemplateBytes / (1024 * 1024)) +
                        " MiB of templates; it holds too many of them");
        overLimit_ = true;
        return false;
    }

    // The root entry of template `name` and where it was written, or nothing after the problem is told.
    std::optional<Layer> loadTemplate(const std::string& name, const Where& where) {
        if (localTemplates_) {
            if (const auto local = localTemplates_->find(name); local != localTemplates_->end()) {
                auto [size, added] = localTemplateBytes_.try_emplace(name, 0);
                if (added) size->second = local->dump().size();
                if (!takeTemplate(where, size->second)) return std::nullopt;
                const Source* templates = source(nullptr, 0, "templates");
                return Layer{&*local, source(templates, 0, local.key())};
            }
        }
        const SceneCatalogue* catalogue = engine_.scenes();
        if (!validTemplateName(name) || !catalogue) {
            fail(where, "there is no template named " + echo(name));
            return std::nullopt;
        }
        auto known = templateFiles_.find(name);
        if (known == templateFiles_.end()) {
            const std::string path = catalogue->templatePath(name);
            const TemplateFile file = readTemplateFile(path);
            if (file.missing) {
                fail(where, "there is no template named " + echo(name) + " (" + cut(path, kMostPlace) + ")");
                return std::nullopt;
            }
            if (!file.parsed) {
                fail(file.error);
                return std::nullopt;
            }
            if (!file.parsed->value().is_object()) {
                fail(file.parsed->errorAt("", "a template file holds one object entry"));
                return std::nullopt;
            }
            files_.push_back(file.parsed);
            known = templateFiles_.emplace(name, files_.size() - 1).first;
        }
        const JsonFile& file = *files_[known->second];
        if (!takeTemplate(where, file.size())) return std::nullopt;
        return Layer{&file.value(), source(nullptr, known->second, {})};
    }

    static std::string tooManyObjects() {
        return "more than " + std::to_string(kMostObjects) + " objects, templates expanded; the scene holds too many";
    }

    // The objects an entry gives itself, its children's children too (the templates they name not expanded).
    static size_t objectsIn(const json& entry) {
        size_t count = 1;
        if (const json* children = memberOf(entry, "children"); children && children->is_array())
            for (const json& child : *children)
                if (child.is_object()) count += objectsIn(child);
        return count;
    }

    bool isEntry(const json& entry, const Source* at, const Place& place) {
        if (entry.is_object()) return true;
        fail(Where{at, {}, place}, "an object entry must be a JSON object");
        return false;
    }

    // The children `layers` give, in order: a template's, then those the layers above it add.
    Accumulated<Child> childrenOf(const std::vector<Layer>& layers, size_t count) {
        Accumulated<Child> children;
        for (size_t l = 0; l < count; ++l) {
            const Layer& layer = layers[l];
            const json* list = memberOf(*layer.entry, "children");
            if (!list) continue;
            children.take(*list, layer);
            if (children.notAList) continue;
            for (size_t i = 0; i < list->size(); ++i)
                children.items.push_back(
                    {&(*list)[i], source(layer.source, layer.source->file, "children", i), layer.within});
        }
        return children;
    }

    // The child entries of `part` as its own entry and the patches given for it so far make them.
    static std::vector<const json*> partChildren(const Assembly& assembly, const json& part) {
        std::vector<const json*> children;
        const auto addList = [&](const json& entry) {
            if (const json* list = memberOf(entry, "children"); list && list->is_array())
                for (const json& child : *list) children.push_back(&child);
        };
        addList(part);
        assembly.forPatchesOf(&part, [&](const Layer& patch) { addList(*patch.entry); });
        return children;
    }

    // The part `path` names ("Face/Rim") below the object's own `children`, as the entries and the patches
    // given so far name them.
    static std::optional<std::vector<const json*>> findPart(const Assembly& assembly,
                                                            const std::vector<const json*>& children,
                                                            std::string_view path) {
        std::vector<const json*> chain;
        std::vector<const json*> deeper;  // the children of the part found last, once below the object's own
        const std::vector<const json*>* below = &children;
        size_t start = 0;
        while (start <= path.size()) {
            const size_t slash = path.find('/', start);
            const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
            const json* next = nullptr;
            for (const json* child : *below) {
                const json* name = memberOf(*child, "name");
                assembly.forPatchesOf(child, [&](const Layer& patch) {
                    if (const json* renamed = memberOf(*patch.entry, "name")) name = renamed;
                });
                if (name && name->is_string() && name->get_ref<const std::string&>() == part) {
                    next = child;
                    break;
                }
            }
            if (!next) return std::nullopt;
            chain.push_back(next);
            if (slash == std::string_view::npos) break;
            deeper = partChildren(assembly, *next);
            below = &deeper;
            start = slash + 1;
        }
        return chain;
    }

    // Puts the templates an entry names beneath it, each template's root beneath the entry that names it, and
    // takes in the overrides of each entry that names one. The layers above the first (patches for this part)
    // name no template of their own.
    bool expand(Assembly& assembly, const Place& place) {
        std::vector<size_t> namers;  // the layers that name a template, counted from the top
        while (const json* named = memberOf(*assembly.layers.front().entry, "template")) {
            const Layer namer = assembly.layers.front();
            const Where where{namer.source, "template", place};
            if (!named->is_string()) {
                fail(where, "\"template\" must name a template");
                return false;
            }
            const std::string& name = named->get_ref<const std::string&>();
            if (Within::holds(namer.within, name)) {
                fail(where, "template " + echo(name) + " contains itself: " + Within::joined(namer.within, name, name));
                return false;
            }
            if (Within::depth(namer.within) >= kMostTemplateDepth) {
                fail(where, "templates within templates more than " + std::to_string(kMostTemplateDepth) +
                                " deep: " + Within::joined(namer.within, {}, name));
                return false;
            }
            std::optional<Layer> root = loadTemplate(name, where);
            if (!root) return false;
            if (!root->entry->is_object()) {
                fail(Where{root->source, {}, place}, "an object entry must be a JSON object");
                return false;
            }
            root->within = within(namer.within, name);
            assembly.layers.insert(assembly.layers.begin(), *root);
            namers.push_back(assembly.layers.size() - 2);  // counted from the top: stays put as roots go in
            assembly.instance = true;
        }
        // Innermost first: a template's own overrides apply before those of the entry that names it. The
        // outermost namer sees the patches for this part too, as they were given to it.
        for (auto fromTop = namers.rbegin(); fromTop != namers.rend(); ++fromTop) {
            const size_t index = assembly.layers.size() - 1 - *fromTop;
            const size_t outermost = assembly.layers.size() - 1 - namers.front();
            if (!applyOverrides(assembly, index, index == outermost ? assembly.layers.size() : index + 1, place))
                return false;
        }
        return true;
    }

    bool applyOverrides(Assembly& assembly, size_t namer, size_t seen, const Place& place) {
        const Layer& layer = assembly.layers[namer];
        const json* overrides = memberOf(*layer.entry, "overrides");
        if (!overrides) return true;
        const std::string name = memberOf(*layer.entry, "template")->get<std::string>();
        if (!overrides->is_object()) {
            fail(Where{layer.source, "overrides", place}, "\"overrides\" must map part paths to entries");
            return false;
        }
        // Each override looks for its part among the template's children: more of either than a scene may
        // hold objects would take minutes to look through, and could never be built.
        std::vector<const json*> children;
        size_t objects = 1;
        for (const Child& child : childrenOf(assembly.layers, seen).items) {
            children.push_back(child.entry);
            if (child.entry->is_object()) objects += objectsIn(*child.entry);
        }
        if (overrides->size() > kMostObjects || objects > kMostObjects) {
            fail(Where{layer.source, "overrides", place}, tooManyObjects());
            overLimit_ = true;
            return false;
        }
        const Source* overridesAt = source(layer.source, layer.source->file, "overrides");
        for (const auto& [partPath, given] : overrides->items()) {
            std::optional<std::vector<const json*>> chain =
                given.is_object() ? findPart(assembly, children, partPath) : std::nullopt;
            if (!chain) {
                fail(Where{overridesAt, partPath, place},
                     "override " + echo(partPath) + ": template " + echo(name) + " has no such part");
                return false;
            }
            assembly.add(
                {std::move(*chain), Layer{&given, source(overridesAt, layer.source->file, partPath), layer.within}});
        }
        return true;
    }

    template <int N>
    bool readVector(const EntryView& view, size_t key, const Place& place, glm::vec<N, float>& out) {
        if (!view.value[key]) return false;
        const std::string problem = VectorCodec<N>::readPlain(out, *view.value[key]);
        if (problem.empty()) return true;
        fail(view.at(key, place.withKey(kObjectKeys[key])), problem);
        return false;
    }

    // The component that the i-th of `list` patches among the first `before`: the n-th of a class in the list
    // patches the n-th of that class.
    static ComponentLayers* patchedBy(std::vector<ComponentLayers>& components, size_t before, const json& list,
                                      size_t i) {
        const std::string_view cls = classOf(list[i]);
        if (cls.empty()) return nullptr;
        size_t wanted = 0;
        for (size_t j = 0; j < i; ++j) wanted += classOf(list[j]) == cls;
        for (size_t c = 0; c < before; ++c)
            if (classOf(*components[c].first.data) == cls && wanted-- == 0) return &components[c];
        return nullptr;
    }

    // The components the layers give, each with the layers that patch it.
    Accumulated<ComponentLayers> componentsOf(const std::vector<Layer>& layers) {
        Accumulated<ComponentLayers> components;
        for (const Layer& layer : layers) {
            const json* list = memberOf(*layer.entry, "components");
            if (!list) continue;
            const bool merge = components.take(*list, layer);
            if (components.notAList) continue;
            const size_t before = components.items.size();  // a layer patches only what the layers below gave
            for (size_t i = 0; i < list->size(); ++i) {
                const json& data = (*list)[i];
                const ComponentLayer given{&data, source(layer.source, layer.source->file, "components", i)};
                ComponentLayers* patched = merge ? patchedBy(components.items, before, *list, i) : nullptr;
                if (patched)
                    patched->patches.push_back(given);
                else
                    components.items.push_back({given, {}});
            }
        }
        return components;
    }

    // `depth` counts its objects from the top (1 for a root).
    SceneObject* buildObject(Assembly assembly, const Place& place, SceneObject* parent, SceneObject* instanceRoot,
                             std::vector<std::unique_ptr<SceneObject>>& into, size_t depth,
                             std::string_view fallbackName = {}) {
        const size_t patches = assembly.layers.size() - 1;  // the overrides for this part, above its entry
        if (!expand(assembly, place)) return nullptr;
        const std::vector<Layer>& layers = assembly.layers;
        const EntryView view(layers);
        const Place under{.kind = Place::Kind::Under, .object = parent};
        const json* name = view.value[kName];
        if (!name && !fallbackName.empty()) name = &madeUp_.emplace_back(fallbackName);
        if (!name || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            fail(view.at(kName, under), "every object needs a \"name\"");
            return nullptr;
        }
        if (const size_t length = name->get_ref<const std::string&>().size(); length > kMostNameBytes) {
            fail(view.at(kName, under), "a name of " + std::to_string(length) + " bytes; at most " +
                                            std::to_string(kMostNameBytes) + " are allowed");
            return nullptr;
        }
        if (depth > kMostObjectDepth) {
            fail(view.whole(under), "objects within objects more than " + std::to_string(kMostObjectDepth) + " deep");
            return nullptr;
        }
        if (++objectCount_ > kMostObjects) {
            fail(view.whole(under), tooManyObjects());
            overLimit_ = true;
            return nullptr;
        }
        auto owned = engine_.makeDetached(name->get<std::string>());
        SceneObject* object = owned.get();
        if (parent) object->setParent(parent, false);
        into.push_back(std::move(owned));
        const Place here{.kind = Place::Kind::Object, .object = object};
        if (assembly.instance) instanceRoot = object;

        reportUnknownKeys(view, here);
        reportKeysNoOverrideTakes(layers, patches, here);
        if (const json* tag = view.value[kTag]) {
            if (tag->is_string())
                object->setTag(tag->get<std::string>());
            else
                fail(view.at(kTag, here.withKey("tag")), "expected text");
        }
        if (const json* active = view.value[kActive]) {
            if (active->is_boolean())
                object->setActive(active->get<bool>());
            else
                fail(view.at(kActive, here.withKey("active")), "expected true or false");
        }
        Vec3 vector(0.0f);
        if (readVector<3>(view, kPosition, here, vector)) object->setLocalPosition(vector);
        if (readVector<3>(view, kEuler, here, vector)) object->setLocalEuler(vector);
        if (readVector<3>(view, kScale, here, vector)) object->setLocalScale(vector);

        const Accumulated<ComponentLayers> components = componentsOf(layers);
        if (components.notAList)
            fail(Where{components.notAList->source, "components", here}, "\"components\" must be a list");
        for (const ComponentLayers& component : components.items) buildComponent(component, *object, instanceRoot);

        const Accumulated<Child> children = childrenOf(layers, layers.size());
        if (children.notAList) fail(Where{children.notAList->source, "children", here}, "\"children\" must be a list");
        std::unordered_map<const json*, std::vector<const Override*>> byChild;  // the patches below each child
        for (const Override& given : assembly.overrides) byChild[given.chain.front()].push_back(&given);
        for (size_t i = 0; i < children.items.size() && !overLimit_; ++i) {
            const Child& child = children.items[i];
            const Place childPlace{.kind = Place::Kind::Child, .object = object, .index = i};
            if (!isEntry(*child.entry, child.source, childPlace)) continue;
            Assembly part;
            part.layers.push_back({child.entry, child.source, child.within});
            if (const auto given = byChild.find(child.entry); given != byChild.end()) {
                for (const Override* patch : given->second) {
                    if (patch->chain.size() == 1)
                        part.layers.push_back(patch->patch);
                    else
                        part.add({{patch->chain.begin() + 1, patch->chain.end()}, patch->patch});
                }
            }
            buildObject(std::move(part), childPlace, object, instanceRoot, into, depth + 1);
        }
        return object;
    }

    // A key an object does not know is told once, where the last layer that gives it wrote it.
    void reportUnknownKeys(const EntryView& view, const Place& place) {
        std::vector<std::pair<std::string_view, const Layer*>> unknown = view.unknown;
        if (unknown.empty()) return;
        std::stable_sort(unknown.begin(), unknown.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < unknown.size(); ++i)
            if (i + 1 == unknown.size() || unknown[i + 1].first != unknown[i].first)
                fail(Where{unknown[i].second->source, unknown[i].first, place},
                     "unknown key " + echo(unknown[i].first));
    }

    // An override patches its part as the template gives it: it names no template and overrides no parts.
    void reportKeysNoOverrideTakes(const std::vector<Layer>& layers, size_t patches, const Place& place) {
        for (size_t i = layers.size() - patches; i < layers.size(); ++i)
            for (const size_t key : {kTemplate, kOverrides})
                if (memberOf(*layers[i].entry, kObjectKeys[key]))
                    fail(Where{layers[i].source, kObjectKeys[key], place},
                         "unknown key " + echo(kObjectKeys[key]) + " in an override");
    }

    void buildComponent(const ComponentLayers& layers, SceneObject& object, SceneObject* instanceRoot) {
        const Place objectPlace{.kind = Place::Kind::Object, .object = &object};
        const ComponentLayer& last = layers.last();
        // Patched components are merged the way a JSON merge patch does; the rest are read where they lie.
        const json* merged = layers.first.data;
        if (!layers.patches.empty()) {
            json& copy = mergedComponents_.emplace_back(*merged);
            for (const ComponentLayer& patch : layers.patches) copy.merge_patch(*patch.data);
            merged = &copy;
        }
        const json& data = *merged;
        const json* cls = memberOf(data, "class");
        if (!cls || !cls->is_string()) {
            fail(Where{last.source, {}, objectPlace}, "each component needs a \"class\"");
            return;
        }
        const std::string& className = cls->get_ref<const std::string&>();
        const ClassInfo* info = engine_.registry().find(className);
        if (!info) {
            fail(Where{layers.sourceOf("class"), "class", objectPlace}, "unknown component class " + echo(className));
            return;
        }
        auto component = engine_.registry().create(*info);
        reading_ = component.get();
        instanceRoot_ = instanceRoot;
        Place componentPlace = objectPlace;
        componentPlace.component = info->name;
        const Where whole{last.source, {}, componentPlace};
        context_ = whole;
        json extra;
        for (const auto& [key, value] : data.items()) {
            if (key == "class") continue;
            const Source* from = layers.sourceOf(key);
            if (key == "enabled") {
                if (!value.is_boolean())
                    fail(Where{from, key, componentPlace.withField("enabled")}, "expected true or false");
                else
                    component->setEnabled(value.get<bool>());
                continue;
            }
            if (std::find(info->extraKeys.begin(), info->extraKeys.end(), key) != info->extraKeys.end()) {
                extra[key] = value;
                continue;
            }
            const FieldInfo* field = info->field(key);
            if (!field) {
                fail(Where{from, key, componentPlace}, "unknown field " + echo(key));
                continue;
            }
            context_ = Where{from, key, componentPlace.withField(field->name)};
            const std::string problem = field->read(*component, value, *this);
            if (!problem.empty()) fail(context_, problem);
        }
        context_ = whole;
        if (info->readExtra) {
            if (extra.is_null()) extra = json::object();
            const std::string problem = info->readExtra(*component, extra, *this);
            if (!problem.empty()) fail(context_, problem);
        }
        componentPlaces_.emplace_back(component.get(), whole);
        object.addComponent(std::move(component));
    }

    SceneObject* templateFor(const std::string& name, const Where& context) {
        if (auto it = templates_.find(name); it != templates_.end()) return it->second;
        const json& entry = madeUp_.emplace_back(json{{"template", name}});
        Assembly assembly;
        assembly.layers.push_back({&entry, nullptr, nullptr});
        SceneObject* root =
            buildObject(std::move(assembly), context.place, nullptr, nullptr, result_.templates, 1, name);
        templates_[name] = root;
        return root;
    }

    // The first component of a class past the most a scene holds of it is the one at fault.
    void checkLimitsPerScene() {
        std::set<const SceneObject*> inScene;
        for (const auto& object : result_.objects) inScene.insert(object.get());
        std::map<const ClassInfo*, std::size_t> counts;
        for (const auto& [component, where] : componentPlaces_) {
            const ClassInfo* info = component->classInfo();
            if (!info || info->mostInAScene == 0 || !inScene.contains(&component->sceneObject())) continue;
            if (++counts[info] == info->mostInAScene + 1) {
                fail(where, "the scene holds more than " + std::to_string(info->mostInAScene) + " " + info->countedAs +
                                ", the most a scene may hold");
            }
        }
    }

    void resolveReferences() {
        // Templates may themselves name templates; their references join the queue as they are built.
        // Every path is looked for once: a list that names one object many times costs one search.
        std::map<std::pair<const SceneObject*, std::string>, SceneObject*> found;
        for (size_t i = 0; i < pending_.size(); ++i) {
            const PendingRef ref = pending_[i];
            if (i == kMostReferences) {
                fail(ref.context, "more than " + std::to_string(kMostReferences) +
                                      " paths to objects, templates expanded; the scene holds too many");
                return;
            }
            SceneObject* target = nullptr;
            if (ref.path.starts_with(kTemplatePrefix)) {
                target = templateFor(ref.path.substr(kTemplatePrefix.size()), ref.context);
                if (!target) continue;
            } else if (ref.path == "~" || ref.path.starts_with("~/")) {
                if (!ref.instanceRoot) {
                    fail(ref.context, echo(ref.path) + " is only meaningful inside a template");
                    continue;
                }
                auto [at, added] = found.try_emplace({ref.instanceRoot, ref.path}, ref.instanceRoot);
                if (added && ref.path != "~") at->second = ref.instanceRoot->findChild(ref.path.substr(2));
                target = at->second;
            } else {
                auto [at, added] = found.try_emplace({nullptr, ref.path}, nullptr);
                if (added) at->second = findAlongPath(roots_, ref.path);
                target = at->second;
                if (!target && alone_) {
                    pointsOutside_.push_back(ref.owner);
                    continue;
                }
            }
            if (!target) {
                fail(ref.context, "there is no object at " + echo(ref.path));
                continue;
            }
            if (ref.carries && !ref.carries(*target)) {
                fail(ref.context, "object " + echo(ref.path) + " has no " + ref.component);
                continue;
            }
            *ref.slot = ObjectRef(target);
        }
        if (!result_.errors.empty()) return;
        for (const auto& [component, place] : componentPlaces_) {
            const ClassInfo* info = component->classInfo();
            if (!info || std::find(pointsOutside_.begin(), pointsOutside_.end(), component) != pointsOutside_.end())
                continue;
            for (const FieldInfo& field : info->fields)
                if (field.required && !field.isSet(*component))
                    fail(Where{place.source, place.subPath, place.place.withField(field.name)},
                         "left empty; " + info->name + " cannot work without it");
            if (!info->check) continue;
            const std::string problem = info->check(*component);
            if (!problem.empty()) fail(place, problem);
        }
    }

    Engine& engine_;
    const std::string& where_;
    const bool alone_;                                    // a template on its own: no scene around it to point into
    std::vector<std::shared_ptr<const JsonFile>> files_;  // the scene's, then each template file it uses
    std::map<std::string, size_t, std::less<>> templateFiles_;
    const json* localTemplates_ = nullptr;  // the scene's own "templates"
    std::deque<Source> sources_;
    std::deque<Within> withins_;
    std::deque<json> mergedComponents_;  // components patched by an instance, as merged
    std::deque<json> madeUp_;            // entries the builder makes up: a spawned template and its name
    SceneBuildResult result_;
    std::vector<SceneObject*> roots_;
    std::vector<PendingRef> pending_;
    std::map<std::string, SceneObject*> templates_;
    SceneObject* instanceRoot_ = nullptr;
    Where context_;  // the component or field being read, for the problems its reader finds
    std::vector<std::pair<const Component*, Where>> componentPlaces_;  // in the order they were built
    const Component* reading_ = nullptr;
    std::vector<const Component*> pointsOutside_;  // alone: their checks need the scene around them
    size_t objectCount_ = 0;                       // built so far, the templates' parts included
    size_t templateBytes_ = 0;                     // template text the instances have taken in
    std::map<std::string, size_t> localTemplateBytes_;
    bool overLimit_ = false;  // a limit of the whole scene is reached: build no further
};

}  // namespace

SceneBuildResult buildScene(Engine& engine, const std::string& text, const std::string& where) {
    SceneBuilder builder(engine, where);
    return builder.build(text);
}

SceneBuildResult buildTemplate(Engine& engine, const std::string& name, const std::string& where) {
    SceneBuilder builder(engine, where, /*alone=*/true);
    return builder.build(json{{"objects", json::array({json{{"template", name}}})}}.dump());
}

}  // namespace toval
