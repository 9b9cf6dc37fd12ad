#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/data/json_file.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/scene/scene_catalogue.h"

namespace toval {

namespace {

using nlohmann::json;

constexpr const char* kTemplateRootMark = "\x01templateRoot";
// Where an entry was written: [file number, key path]; it rides along through template merges.
constexpr const char* kSourceMark = "\x01source";
// The templates an entry was written within, outermost first: a child a template file gives lies within
// that template, a child the instance adds lies where the instance does.
constexpr const char* kWithinMark = "\x01within";
constexpr const char* kTemplatePrefix = "@template:";

const std::set<std::string> kObjectKeys{"name", "tag", "active", "position", "euler", "scale", "components",
                                        "children", "template", "overrides", kTemplateRootMark, kSourceMark,
                                        kWithinMark};

using Within = std::vector<std::string>;

void markWithin(json& entry, const Within& within) {
    if (auto children = entry.find("children"); children != entry.end() && children->is_array())
        for (json& child : *children)
            if (child.is_object()) child[kWithinMark] = within;
}

Within withinOf(const json& entry, const Within& parents) {
    const auto mark = entry.find(kWithinMark);
    return mark == entry.end() ? parents : mark->get<Within>();
}

std::string joined(const Within& names, std::string_view name) {
    std::string text;
    for (const std::string& part : names) text += cut(part, kMostEchoed) + " -> ";
    return text + cut(name, kMostEchoed);
}

// Marks an object entry, its components, children and override patches with where they were written.
void markSource(json& entry, size_t file, const std::string& path) {
    if (!entry.is_object()) return;
    entry[kSourceMark] = json::array({file, path});
    if (auto components = entry.find("components"); components != entry.end() && components->is_array())
        for (size_t i = 0; i < components->size(); ++i)
            if ((*components)[i].is_object())
                (*components)[i][kSourceMark] = json::array({file, item(member(path, "components"), i)});
    if (auto children = entry.find("children"); children != entry.end() && children->is_array())
        for (size_t i = 0; i < children->size(); ++i)
            markSource((*children)[i], file, item(member(path, "children"), i));
    if (auto overrides = entry.find("overrides"); overrides != entry.end() && overrides->is_object())
        for (auto& [part, patch] : overrides->items()) markSource(patch, file, member(member(path, "overrides"), part));
}

// The key path of a key the loader keeps for its own marks (they start with \x01), if a file gives one; the
// path is put together only for the key found.
std::optional<std::string> markKeyIn(const json& value) {
    const auto below = [](std::string head, const std::string& rest) {
        return rest.empty() ? head : head + (rest.front() == '[' ? "" : ".") + rest;
    };
    if (value.is_object()) {
        for (const auto& [key, inner] : value.items()) {
            if (key.starts_with('\x01')) return key;
            if (auto found = markKeyIn(inner)) return below(key, *found);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            if (auto found = markKeyIn(value[i])) return below(item("", i), *found);
    }
    return std::nullopt;
}

bool validTemplateName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    }) && name.find("..") == std::string::npos;
}

std::string classOf(const json& component) {
    const auto cls = component.is_object() ? component.find("class") : component.end();
    return cls != component.end() && cls->is_string() ? cls->get<std::string>() : std::string();
}

// Merges an instance's components into its template's: the n-th of a class into the n-th of that class.
void mergeComponents(json& base, const json& instance) {
    std::map<std::string, std::vector<size_t>> byClass;  // the template's components of each class, in order
    for (size_t i = 0; i < base.size(); ++i) byClass[classOf(base[i])].push_back(i);
    std::map<std::string, size_t> seen;
    for (const json& component : instance) {
        const std::string cls = classOf(component);
        const size_t wanted = seen[cls]++;
        const std::vector<size_t>& candidates = byClass[cls];
        if (!cls.empty() && wanted < candidates.size()) base[candidates[wanted]].merge_patch(component);
        else base.push_back(component);
    }
}

void mergeEntry(json& base, const json& instance) {
    for (const auto& [key, value] : instance.items()) {
        if (key == "template" || key == "overrides") continue;
        if (key == "components" && value.is_array() && base.contains("components") && base["components"].is_array())
            mergeComponents(base["components"], value);
        else if (key == "children" && value.is_array() && base.contains("children") && base["children"].is_array())
            for (const json& child : value) base["children"].push_back(child);
        else base[key] = value;
    }
}

struct TemplateFile {
    std::shared_ptr<const JsonFile> parsed;  // null when it cannot be read or parsed
    std::optional<std::string> markKey;      // markKeyIn(parsed), found once with the parse
    bool missing = false;                    // it cannot be read
    DataError error;
};

// Template files are read and parsed once per process: every scene build after the first takes them from
// here, until a file's size or time of change says it was written again.
TemplateFile readTemplateFile(const std::string& path) {
    struct Known {
        timespec changed;
        off_t size;
        TemplateFile file;
    };
    static std::mutex guard;
    static std::map<std::string, Known, std::less<>> known;
    struct stat now {};
    const bool stated = ::stat(path.c_str(), &now) == 0;
    const std::lock_guard lock(guard);
    if (auto it = known.find(path); stated && it != known.end()) {
        const Known& was = it->second;
        if (was.size == now.st_size && was.changed.tv_sec == now.st_mtim.tv_sec &&
            was.changed.tv_nsec == now.st_mtim.tv_nsec)
            return was.file;
    }
    TemplateFile file;
    std::optional<std::string> text = readDataFile(path, "template file", file.error);
    file.missing = !text;
    if (text) {
        std::optional<JsonFile> parsed = JsonFile::parse(std::move(*text), path, file.error);
        if (parsed) {
            file.markKey = markKeyIn(parsed->value());
            file.parsed = std::make_shared<const JsonFile>(std::move(*parsed));
        }
    }
    if (stated) known.insert_or_assign(path, Known{now.st_mtim, now.st_size, file});
    return file;
}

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
        const std::optional<std::string> mark = markKeyIn(file->value());
        if (!keepFile(std::make_shared<const JsonFile>(std::move(*file)), mark)) return std::move(result_);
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
        if (document.contains("templates")) {
            if (document["templates"].is_object()) {
                localTemplates_ = document["templates"];
                for (auto& [name, entry] : localTemplates_.items()) markSource(entry, 0, member("templates", name));
            } else {
                fail(scene.errorAt("templates", "\"templates\" must map names to object entries"));
            }
        }
        if (!document.contains("objects") || !document["objects"].is_array()) {
            fail(scene.errorAt(document.contains("objects") ? "objects" : "", "the scene needs an \"objects\" list"));
            return std::move(result_);
        }
        json objects = document["objects"];
        for (size_t i = 0; i < objects.size() && !overLimit_; ++i) {
            json& entry = objects[i];
            markSource(entry, 0, item("objects", i));
            if (!expand(entry, item("objects", i), {})) continue;
            SceneObject* root = buildObject(entry, nullptr, nullptr, result_.objects, {}, 1);
            if (root) roots_.push_back(root);
        }
        if (!overLimit_) resolveReferences();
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

    std::string checkClip(const std::string& name) override {
        if (engine_.hasSoundClip && !name.empty() && !engine_.hasSoundClip(name))
            return "there is no sound clip named " + echo(name);
        return {};
    }

    std::string dataFolder() override {
        return engine_.scenes() ? engine_.scenes()->dataFolder() : SceneCatalogue::defaultDataFolder();
    }

private:
    // Where a problem would be: the entry's source mark, the key below it ("position") and the place in
    // words. Lines and columns are worked out only for a problem found.
    struct Where {
        json source;
        std::string subPath;
        std::string place;
    };

    struct PendingRef {
        ObjectRef* slot;
        std::string path;
        std::string component;
        bool (*carries)(const SceneObject&);
        SceneObject* instanceRoot;
        Where context;
        const Component* owner;
    };

    void fail(const DataError& error) { result_.errors.push_back(error.message()); }
    void fail(const Where& where, std::string problem) {
        DataError error{.file = where_};
        if (where.source.is_array()) {
            const std::string& path = where.source[1].get_ref<const std::string&>();
            error = files_[where.source[0].get<size_t>()]->errorAt(
                where.subPath.empty() ? path : member(path, where.subPath), "");
        }
        error.place = where.place;
        error.problem = std::move(problem);
        fail(error);
    }

    static Where at(const json& entry, const std::string& subPath, std::string place) {
        const bool marked = entry.is_object() && entry.contains(kSourceMark);
        return {marked ? entry[kSourceMark] : json(), subPath, std::move(place)};
    }

    // Every instance copies its template: the copies may add up to kMostTemplateBytes of template text.
    bool copyTemplate(const json& entry, size_t bytes, const std::string& place) {
        templateBytes_ += bytes;
        if (templateBytes_ <= kMostTemplateBytes) return true;
        fail(at(entry, "template", place), "the scene's template instances copy more than " +
                                               std::to_string(kMostTemplateBytes / (1024 * 1024)) +
                                               " MiB of templates; it holds too many of them");
        overLimit_ = true;
        return false;
    }

    bool loadTemplate(const std::string& name, json& out, const json& entry, const std::string& place) {
        if (localTemplates_.contains(name)) {
            auto [size, added] = localTemplateBytes_.try_emplace(name, 0);
            if (added) size->second = localTemplates_[name].dump().size();
            if (!copyTemplate(entry, size->second, place)) return false;
            out = localTemplates_[name];
            return true;
        }
        const SceneCatalogue* catalogue = engine_.scenes();
        if (!validTemplateName(name) || !catalogue) {
            fail(at(entry, "template", place), "there is no template named " + echo(name));
            return false;
        }
        if (auto known = templateFiles_.find(name); known != templateFiles_.end()) {
            if (!copyTemplate(entry, files_[known->second]->size(), place)) return false;
            out = files_[known->second]->value();
            markSource(out, known->second, "");
            return true;
        }
        const std::string path = catalogue->templatePath(name);
        const TemplateFile file = readTemplateFile(path);
        if (file.missing) {
            fail(at(entry, "template", place), "there is no template named " + echo(name) + " (" + cut(path, kMostPlace) + ")");
            return false;
        }
        if (!file.parsed) {
            fail(file.error);
            return false;
        }
        if (!file.parsed->value().is_object()) {
            fail(file.parsed->errorAt("", "a template file holds one object entry"));
            return false;
        }
        if (!copyTemplate(entry, file.parsed->size(), place)) return false;
        if (!keepFile(file.parsed, file.markKey)) return false;
        templateFiles_[name] = files_.size() - 1;
        out = files_.back()->value();
        markSource(out, files_.size() - 1, "");
        return true;
    }

    // Keeps a file for the errors found later, unless it gives a key of the loader's own (`mark`, its
    // markKeyIn()).
    bool keepFile(std::shared_ptr<const JsonFile> file, const std::optional<std::string>& mark) {
        if (mark) {
            fail(file->errorAt(*mark, "a key may not start with the control character \\u0001"));
            return false;
        }
        files_.push_back(std::move(file));
        return true;
    }

    static std::string tooManyObjects() {
        return "more than " + std::to_string(kMostObjects) + " objects, templates expanded; the scene holds too many";
    }

    // The objects an entry gives itself, its children's children too (the templates they name not expanded).
    static size_t objectsIn(const json& entry) {
        size_t count = 1;
        if (auto children = entry.find("children"); children != entry.end() && children->is_array())
            for (const json& child : *children)
                if (child.is_object()) count += objectsIn(child);
        return count;
    }

    bool isEntry(const json& entry, const std::string& place) {
        if (entry.is_object()) return true;
        fail(at(entry, "", place), "an object entry must be a JSON object");
        return false;
    }

    // Replaces a template instance by the template's entry with the instance's keys merged in. `within` are
    // the templates the entry was written within; a template may not lie within itself.
    bool expand(json& entry, const std::string& place, const Within& within) {
        if (!isEntry(entry, place)) return false;
        if (!entry.contains("template")) return true;
        if (!entry["template"].is_string()) {
            fail(at(entry, "template", place), "\"template\" must name a template");
            return false;
        }
        const std::string name = entry["template"].get<std::string>();
        if (const auto first = std::find(within.begin(), within.end(), name); first != within.end()) {
            fail(at(entry, "template", place),
                 "template " + echo(name) + " contains itself: " + joined(Within(first, within.end()), name));
            return false;
        }
        if (within.size() >= kMostTemplateDepth) {
            fail(at(entry, "template", place),
                 "templates within templates more than " + std::to_string(kMostTemplateDepth) + " deep: " +
                     joined(within, name));
            return false;
        }
        json base;
        if (!loadTemplate(name, base, entry, place)) return false;
        Within inner = within;
        inner.push_back(name);
        markWithin(base, inner);
        if (!expand(base, place, inner)) return false;
        mergeEntry(base, entry);
        if (entry.contains("overrides")) {
            const json& overrides = entry["overrides"];
            if (!overrides.is_object()) {
                fail(at(entry, "overrides", place), "\"overrides\" must map part paths to entries");
                return false;
            }
            // Each override looks for its part among the template's children: more of either than a scene may
            // hold objects would take minutes to look through, and could never be built.
            if (overrides.size() > kMostObjects || objectsIn(base) > kMostObjects) {
                fail(at(entry, "overrides", place), tooManyObjects());
                overLimit_ = true;
                return false;
            }
            for (const auto& [partPath, given] : overrides.items()) {
                json* part = findPart(base, partPath);
                if (!part || !given.is_object()) {
                    fail(at(entry, member("overrides", partPath), place),
                         "override " + echo(partPath) + ": template " + echo(name) + " has no such part");
                    return false;
                }
                json patch = given;
                markWithin(patch, within);
                mergeEntry(*part, patch);
            }
        }
        base[kTemplateRootMark] = true;
        entry = std::move(base);
        return true;
    }
    json* findPart(json& entry, const std::string& path) {
        json* current = &entry;
        size_t start = 0;
        while (start <= path.size()) {
            const size_t slash = path.find('/', start);
            const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (!current->contains("children") || !(*current)["children"].is_array()) return nullptr;
            json* next = nullptr;
            for (json& child : (*current)["children"]) {
                const auto name = child.is_object() ? child.find("name") : child.end();
                if (name != child.end() && name->is_string() && name->get_ref<const std::string&>() == part) {
                    next = &child;
                    break;
                }
            }
            if (!next) return nullptr;
            current = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return current;
    }

    template <int N>
    bool readVector(const json& entry, const char* key, const std::string& objectPath, glm::vec<N, float>& out) {
        if (!entry.contains(key)) return false;
        const std::string problem = VectorCodec<N>::readPlain(out, entry[key]);
        if (!problem.empty()) {
            fail(at(entry, key, "object \"" + objectPath + "\", \"" + key + "\""), problem);
            return false;
        }
        return true;
    }

    // `within` are the templates the entry lies within, `depth` its objects from the top (1 for a root).
    SceneObject* buildObject(const json& entry, SceneObject* parent, SceneObject* instanceRoot,
                             std::vector<std::unique_ptr<SceneObject>>& into, const Within& within, size_t depth) {
        const std::string parentPlace = "object under \"" + (parent ? parent->path() : std::string("(top)")) + "\"";
        if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
            fail(at(entry, entry.contains("name") ? "name" : "", parentPlace), "every object needs a \"name\"");
            return nullptr;
        }
        if (const size_t length = entry["name"].get_ref<const std::string&>().size(); length > kMostNameBytes) {
            fail(at(entry, "name", parentPlace), "a name of " + std::to_string(length) + " bytes; at most " +
                                                     std::to_string(kMostNameBytes) + " are allowed");
            return nullptr;
        }
        if (depth > kMostObjectDepth) {
            fail(at(entry, "", parentPlace),
                 "objects within objects more than " + std::to_string(kMostObjectDepth) + " deep");
            return nullptr;
        }
        if (++objectCount_ > kMostObjects) {
            fail(at(entry, "", parentPlace), tooManyObjects());
            overLimit_ = true;
            return nullptr;
        }
        auto owned = engine_.makeDetached(entry["name"].get<std::string>());
        SceneObject* object = owned.get();
        if (parent) object->setParent(parent, false);
        into.push_back(std::move(owned));
        const std::string path = object->path();
        const std::string place = "object \"" + path + "\"";
        if (entry.contains(kTemplateRootMark)) instanceRoot = object;

        for (const auto& [key, value] : entry.items())
            if (!kObjectKeys.contains(key)) fail(at(entry, key, place), "unknown key " + echo(key));
        if (entry.contains("tag")) {
            if (entry["tag"].is_string()) object->setTag(entry["tag"].get<std::string>());
            else fail(at(entry, "tag", place + ", \"tag\""), "expected text");
        }
        if (entry.contains("active")) {
            if (entry["active"].is_boolean()) object->setActive(entry["active"].get<bool>());
            else fail(at(entry, "active", place + ", \"active\""), "expected true or false");
        }
        Vec3 vector(0.0f);
        if (readVector<3>(entry, "position", path, vector)) object->setLocalPosition(vector);
        if (readVector<3>(entry, "euler", path, vector)) object->setLocalEuler(vector);
        if (readVector<3>(entry, "scale", path, vector)) object->setLocalScale(vector);

        if (entry.contains("components")) {
            if (!entry["components"].is_array())
                fail(at(entry, "components", place), "\"components\" must be a list");
            else
                for (const json& component : entry["components"]) buildComponent(component, *object, instanceRoot);
        }
        if (entry.contains("children")) {
            if (!entry["children"].is_array()) {
                fail(at(entry, "children", place), "\"children\" must be a list");
            } else {
                const json& children = entry["children"];
                for (size_t i = 0; i < children.size() && !overLimit_; ++i) {
                    const std::string childPlace = place + ", children[" + std::to_string(i) + "]";
                    if (!isEntry(children[i], childPlace)) continue;
                    const Within childWithin = withinOf(children[i], within);
                    const json* child = &children[i];
                    json expanded;  // only an instance is copied: a deep tree of plain children is read in place
                    if (child->contains("template")) {
                        expanded = *child;
                        if (!expand(expanded, childPlace, childWithin)) continue;
                        child = &expanded;
                    }
                    buildObject(*child, object, instanceRoot, into, childWithin, depth + 1);
                }
            }
        }
        return object;
    }

    void buildComponent(const json& data, SceneObject& object, SceneObject* instanceRoot) {
        const std::string place = "object \"" + object.path() + "\"";
        if (!data.is_object() || !data.contains("class") || !data["class"].is_string()) {
            fail(at(data, "", place), "each component needs a \"class\"");
            return;
        }
        const std::string className = data["class"].get<std::string>();
        const ClassInfo* info = engine_.registry().find(className);
        if (!info) {
            fail(at(data, "class", place), "unknown component class " + echo(className));
            return;
        }
        auto component = engine_.registry().create(*info);
        reading_ = component.get();
        instanceRoot_ = instanceRoot;
        const std::string componentPlace = place + ", component \"" + className + "\"";
        context_ = at(data, "", componentPlace);
        json extra = json::object();
        for (const auto& [key, value] : data.items()) {
            if (key == "class" || key == kSourceMark) continue;
            if (key == "enabled") {
                if (!value.is_boolean())
                    fail(at(data, key, componentPlace + ", field \"enabled\""), "expected true or false");
                else component->setEnabled(value.get<bool>());
                continue;
            }
            if (std::find(info->extraKeys.begin(), info->extraKeys.end(), key) != info->extraKeys.end()) {
                extra[key] = value;
                continue;
            }
            const FieldInfo* field = info->field(key);
            if (!field) {
                fail(at(data, key, componentPlace), "unknown field " + echo(key));
                continue;
            }
            context_ = at(data, key, componentPlace + ", field \"" + key + "\"");
            const std::string problem = field->read(*component, value, *this);
            if (!problem.empty()) fail(context_, problem);
        }
        context_ = at(data, "", componentPlace);
        if (info->readExtra) {
            const std::string problem = info->readExtra(*component, extra, *this);
            if (!problem.empty()) fail(context_, problem);
        }
        componentPlaces_[component.get()] = context_;
        object.addComponent(std::move(component));
    }

    SceneObject* templateFor(const std::string& name, const Where& context) {
        if (auto it = templates_.find(name); it != templates_.end()) return it->second;
        json entry = json{{"template", name}};
        if (!expand(entry, context.place, {})) return nullptr;
        if (!entry.contains("name")) entry["name"] = name;
        SceneObject* root = buildObject(entry, nullptr, nullptr, result_.templates, {}, 1);
        templates_[name] = root;
        return root;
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
            if (ref.path.rfind(kTemplatePrefix, 0) == 0) {
                target = templateFor(ref.path.substr(std::string(kTemplatePrefix).size()), ref.context);
                if (!target) continue;
            } else if (ref.path == "~" || ref.path.rfind("~/", 0) == 0) {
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
                    pointsOutside_.insert(ref.owner);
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
        for (auto* list : {&result_.objects, &result_.templates}) {
            for (const auto& object : *list) {
                for (const auto& component : object->components()) {
                    const ClassInfo* info = component->classInfo();
                    if (!info || !info->check || pointsOutside_.contains(component.get())) continue;
                    const std::string problem = info->check(*component);
                    if (!problem.empty()) fail(componentPlaces_.at(component.get()), problem);
                }
            }
        }
    }

    Engine& engine_;
    const std::string& where_;
    const bool alone_;  // a template on its own: no scene around it to point into
    std::vector<std::shared_ptr<const JsonFile>> files_;  // the scene's, then each template file it uses
    std::map<std::string, size_t> templateFiles_;
    json localTemplates_ = json::object();
    SceneBuildResult result_;
    std::vector<SceneObject*> roots_;
    std::vector<PendingRef> pending_;
    std::map<std::string, SceneObject*> templates_;
    SceneObject* instanceRoot_ = nullptr;
    Where context_;  // the component or field being read, for the problems its reader finds
    std::map<const Component*, Where> componentPlaces_;
    const Component* reading_ = nullptr;
    std::set<const Component*> pointsOutside_;  // alone: their checks need the scene around them
    size_t objectCount_ = 0;                     // built so far, the templates' parts included
    size_t templateBytes_ = 0;                   // template text the instances have copied
    std::map<std::string, size_t> localTemplateBytes_;
    bool overLimit_ = false;                     // a limit of the whole scene is reached: build no further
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
