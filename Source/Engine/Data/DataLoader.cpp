/*
 * Builds scene objects from JSON in two phases: staging parses the text, makes components and
 * reads their fields outside the scene, collecting diagnostics as it goes, and committing then
 * creates the objects. In between, queued references are resolved, which can stage template files
 * and lengthen the queue. One LoadSession holds the state of one load and is used in the order
 * stage, ResolveAll, HasErrors, Commit. Templates end up under an inactive holder object whose
 * component maps file paths to objects, so a later load into the same scene finds them without
 * reading the file again.
 */
#include "Engine/Data/DataLoader.h"
#include "Engine/Core/Quoted.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "Engine/Data/FieldCodec.h"
#include "Engine/Data/JsonDocument.h"
#include "Engine/Data/ReadContext.h"
#include "Engine/Data/TextFile.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kHolderName = "Templates";
// Scene and template files are a few kilobytes; it keeps a device named by mistake from being
// read for ever, and a file of a million objects from taking gigabytes to build.
constexpr std::size_t kMaxDataFileBytes = kMaxTextFileBytes;

// Sits on the template holder: the templates of the scene by file.
class TemplateLibrary : public Component {
public:
    // Keyed by canonical path, so two spellings of one file share an entry. A lookup must also
    // test the Ref, since the template may be gone while its entry remains.
    std::map<fs::path, Ref<GameObject>> templates;
};

// Searches root objects only, which is enough because Holder creates its object without a parent.
// A holder already asked to be destroyed is skipped, so no load attaches new templates to it.
TemplateLibrary* FindLibrary(const Scene& scene) {
    for (GameObject* root : scene.RootObjects()) {
        if (!root->IsDestroyRequested()) {
            if (auto* library = root->GetComponent<TemplateLibrary>()) {
                return library;
            }
        }
    }
    return nullptr;
}

struct StagedComponent {
    const ComponentType* type = nullptr;
    std::unique_ptr<Component> instance;
    // Empty when the file has no "enabled" key; Make then leaves the component's own state alone.
    std::optional<bool> enabled;
};

// An object as the file describes it, with its components made and their fields read, not yet
// in any scene.
struct StagedObject {
    std::string name;
    std::string id;
    bool active = true;
    Float3 position{};
    Rotation rotation = Rotation::Identity();
    Float3 scale{1.0f, 1.0f, 1.0f};
    std::vector<StagedComponent> components;
    std::vector<std::unique_ptr<StagedObject>> children;
    std::string path;
    // Null until Make creates the object, so a fixup that names a staged object reads this at
    // commit and not before.
    GameObject* made = nullptr;
};

// Everything staged from one file. The two lookup maps hold plain pointers into the tree under
// roots; the tree's nodes are allocated one by one, so the pointers survive growth of the vectors.
struct StagedFile {
    JsonDocument document;
    bool isTemplate = false;
    // False when the top-level shape is wrong. Errors inside single objects leave it true, so it
    // does not mean that the file has no errors.
    bool usable = true;
    fs::path canonical;
    std::vector<std::unique_ptr<StagedObject>> roots;
    std::map<std::string, StagedObject*, std::less<>> byPath;
    // Paths that more than one object has. byPath keeps the first of them, so this set must be
    // consulted before it.
    std::set<std::string, std::less<>> ambiguous;
    std::map<std::string, StagedObject*, std::less<>> byId;
};

// A reference waiting for every object of the load to be known.
struct PendingReference {
    StagedFile* file;
    StagedObject* owner;
    // Copies of the reading position: the session has moved on to other values by the time the
    // reference is resolved.
    std::string pointer;
    std::string subject;
    const json* value;  // null: the owner itself
    ReferenceTarget target;
    std::function<void(Object*)> assign;
};

// A resolved reference: to a staged object (known as a GameObject only once made) or to an
// object or component that exists already.
struct Fixup {
    // When staged is set, its made object is what gets assigned and direct is ignored.
    StagedObject* staged = nullptr;
    Object* direct = nullptr;
    std::function<void(Object*)> assign;
};

// Work put off until references are assigned. It carries its place in the file so that an
// exception thrown at commit can still be reported against the value that caused it.
struct FinalStep {
    StagedFile* file;
    std::string pointer;
    std::string subject;
    std::function<void()> step;
};

// Gives an empty string when ClosestName finds nothing, so callers can append the result without a
// test.
std::string Hint(std::string_view word, const std::vector<std::string>& candidates) {
    const std::string best = ClosestName(word, candidates);
    return best.empty() ? std::string() : " (did you mean " + Quoted(best) + "?)";
}

// Feeds the hint and the list in the unknown-key message. A key handled in StageObject has to be
// added here too, or the message will not offer it.
const std::vector<std::string> kObjectKeys = {"name",     "id",    "active",     "position",
                                              "rotation", "scale", "components", "children"};

// One load: stages files, resolves references, then commits everything to the scene or nothing.
class LoadSession final : public ReadContext {
public:
    // Picks up the library of earlier loads, if the scene has one. Otherwise library_ stays null
    // until Commit needs a holder.
    LoadSession(Scene& scene, const ComponentRegistry& registry, fs::path contentRoot)
        : scene_(scene),
          registry_(registry),
          contentRoot_(std::move(contentRoot)),
          library_(FindLibrary(scene)) {}

    // ---- ReadContext ----
    const ComponentRegistry& registry() const override { return registry_; }

    // Reports at the current position, so BeginValue must have set the file before a reader can
    // call this.
    void Error(std::string message) override {
        diagnostics_.push_back(file_->document.ErrorAt(
            pointer_, subject_.empty() ? std::move(message) : subject_ + ": " + message));
    }

    // Remembers the pointer's length before extending it, so Leave can cut it back whatever the
    // token was. With "/objects/0/position" the mark is 19; entering "x" gives
    // "/objects/0/position/x", and leaving cuts it to 19 characters again.
    void Enter(std::string token) override {
        marks_.push_back(pointer_.size());
        pointer_ += "/" + JsonDocument::EscapeToken(token);
    }

    // Must be paired with an earlier Enter for the same value: there is no check for an empty
    // stack.
    void Leave() override {
        pointer_.resize(marks_.back());
        marks_.pop_back();
    }

    // Only queues the request, because the target may stand further down in the file or in a
    // template not read yet. The value is kept as a pointer and so must stay in place until
    // ResolveAll.
    void Reference(const json* value, ReferenceTarget target,
                   std::function<void(Object*)> assign) override {
        pending_.push_back(PendingReference{file_, owner_, pointer_, subject_, value,
                                            std::move(target), std::move(assign)});
    }

    // A path that does not resolve is recorded as an error at the current position and comes back
    // empty, so the caller need not report it again.
    std::optional<ContentPath> Content(std::string_view path) override {
        ContentResolution resolution = ResolveContentPath(contentRoot_, path);
        if (!resolution.path) {
            Error(resolution.error);
        }
        return std::move(resolution.path);
    }

    // The step runs in Commit after all fixups, so it can rely on the references being assigned.
    void AfterReferences(std::function<void()> step) override {
        finals_.push_back(FinalStep{file_, pointer_, subject_, std::move(step)});
    }

    // ---- Staging ----

    // Parses and stages a file; null when it is not valid JSON (the diagnostic is recorded).
    StagedFile* Stage(std::string text, const std::string& name, bool isTemplate,
                      fs::path canonical) {
        auto staged = std::make_unique<StagedFile>();
        try {
            staged->document = JsonDocument::Parse(std::move(text), name);
        } catch (const DataError& error) {
            // The file never enters files_ in this case, so ThrowErrors sorts its diagnostics
            // behind those of staged files.
            Append(error.diagnostics());
            return nullptr;
        }
        staged->isTemplate = isTemplate;
        staged->canonical = std::move(canonical);
        // Taken before the move: the unique_ptr changes hands but the StagedFile stays at its
        // address.
        StagedFile* file = staged.get();
        files_.push_back(std::move(staged));
        file_ = file;

        const json& root = file->document.root();
        if (!root.is_object()) {
            Add(file->document.ErrorAt(
                "", "expected an object {\"objects\": [...]}, got " + DescribeJson(root)));
            // Returns the file rather than null, so that callers can tell a wrong shape from text
            // that did not parse.
            file->usable = false;
            return file;
        }
        // An unknown key fails the load in the end, but staging goes on so that errors in the
        // objects are reported in the same throw.
        for (const auto& [key, member] : root.items()) {
            if (key != "objects") {
                Add(file->document.ErrorAtKey("/" + JsonDocument::EscapeToken(key),
                                              "unknown key " + Quoted(key) +
                                                  " at the top level; expected \"objects\"" +
                                                  Hint(key, {"objects"})));
            }
        }
        const auto objects = root.find("objects");
        if (objects == root.end()) {
            Add(file->document.ErrorAt("", "a data file needs \"objects\": [...]"));
            file->usable = false;
        } else if (!objects->is_array()) {
            Add(file->document.ErrorAt("/objects", "objects: expected an array of objects, got " +
                                                       DescribeJson(*objects)));
            file->usable = false;
        } else {
            for (std::size_t i = 0; i < objects->size(); ++i) {
                StageObject(*file, (*objects)[i], "/objects/" + std::to_string(i), file->roots);
            }
            // Counts the array's elements, not the roots that were staged, so an element of the
            // wrong type still counts here.
            if (isTemplate && objects->size() != 1) {
                Add(file->document.ErrorAt("/objects",
                                           "a template file holds exactly one root object, got " +
                                               std::to_string(objects->size())));
                file->usable = false;
            }
        }
        for (const auto& root : file->roots) {
            IndexPaths(*file, *root, "");
        }
        return file;
    }

    // Reads a template file of the content (once per load) and stages it.
    StagedFile* StageTemplate(const fs::path& canonical, const std::string& name) {
        // A file is staged once per load however many references name it. Since Stage merely
        // queues references, the entry below exists before those of the file itself are resolved,
        // and templates that refer to each other do not stage one another for ever.
        if (const auto it = stagedTemplates_.find(canonical); it != stagedTemplates_.end()) {
            return it->second;
        }
        StagedFile* file = nullptr;
        if (TextFile read = ReadTextFile(canonical, kMaxDataFileBytes); read.text) {
            file = Stage(std::move(*read.text), name, true, canonical);
        } else {
            Add(Diagnostic{name, 0, 0, "cannot read the file"});
        }
        // A failure is stored as null too, so a broken file is read and reported once even when
        // several references name it.
        stagedTemplates_[canonical] = file;
        return file;
    }

    // Resolves every reference; references into template files stage those files, whose own
    // references join the queue.
    void ResolveAll() {
        // The size is read again on each pass because Resolve may add to the queue. The queue is a
        // deque for the same reason: appending to it leaves the reference that Resolve is holding
        // valid, which a vector would not.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            Resolve(pending_[i]);
        }
    }

    bool HasErrors() const { return !diagnostics_.empty(); }

    [[noreturn]] void ThrowErrors() {
        std::map<std::string, std::size_t> order;
        for (const auto& file : files_) {
            order.emplace(file->document.file(), order.size());
        }
        auto rank = [&](const Diagnostic& d) {
            const auto it = order.find(d.file);
            return std::make_tuple(it == order.end() ? order.size() : it->second, d.line, d.column);
        };
        std::stable_sort(
            diagnostics_.begin(), diagnostics_.end(),
            [&](const Diagnostic& a, const Diagnostic& b) { return rank(a) < rank(b); });
        throw DataError(std::move(diagnostics_));
    }

    // Adds every staged object to the scene inside one awake batch.
    void Commit() {
        // Declared outside the try block so that the cleanup in the handler runs while the batch
        // is still open.
        Scene::AwakeBatch batch(scene_);
        std::vector<GameObject*> made;
        GameObject* newHolder = nullptr;
        try {
            for (const auto& file : files_) {
                Transform* parent = nullptr;
                if (file->isTemplate) {
                    // Asking for the holder here means that a load without new templates never
                    // creates one.
                    parent = &Holder(newHolder).transform();
                }
                for (const auto& root : file->roots) {
                    made.push_back(&Make(*root, parent));
                }
            }
            // Waits until all files are made: a scene's reference may point into a template, and
            // templates come later in files_.
            for (Fixup& fixup : fixups_) {
                fixup.assign(fixup.staged ? fixup.staged->made : fixup.direct);
            }
            // Each step has its own handler, so one refused value does not hide the others; they
            // are thrown together below.
            for (FinalStep& final : finals_) {
                try {
                    final.step();
                } catch (const std::exception& failure) {
                    Add(final.file->document.ErrorAt(
                        final.pointer,
                        final.subject + ": the value was refused: " + failure.what()));
                }
            }
            // Thrown inside the try block on purpose: the handler below undoes the objects and
            // passes the error on.
            if (HasErrors()) {
                ThrowErrors();
            }
            // Done last, so a load that failed earlier leaves no entry in the library. The first
            // root exists, because a template without exactly one root has recorded an error and
            // callers do not commit with errors.
            for (const auto& file : files_) {
                if (file->isTemplate) {
                    library_->templates[file->canonical] = Ref<GameObject>(file->roots[0]->made);
                }
            }
        } catch (...) {
            // Nothing of a failed load may be used: hide what was made and let it go.
            for (GameObject* object : made) {
                object->SetActive(false);
                scene_.Destroy(*object);
            }
            // Set only if this load created the holder. A holder from an earlier load stays, with
            // the templates already in it.
            if (newHolder) {
                newHolder->SetActive(false);
                scene_.Destroy(*newHolder);
            }
            throw;
        }
    }

    TemplateLibrary* library() const { return library_; }

private:
    void Add(Diagnostic diagnostic) { diagnostics_.push_back(std::move(diagnostic)); }
    void Append(const std::vector<Diagnostic>& diagnostics) {
        diagnostics_.insert(diagnostics_.end(), diagnostics.begin(), diagnostics.end());
    }

    // Sets the position that Error, Reference and AfterReferences use, so it comes before each
    // field read. Clearing the marks drops those left by a reader that threw between Enter and
    // Leave.
    void BeginValue(StagedFile& file, StagedObject* owner, std::string pointer,
                    std::string subject) {
        file_ = &file;
        owner_ = owner;
        pointer_ = std::move(pointer);
        marks_.clear();
        subject_ = std::move(subject);
    }

    // Stages one object and, by recursion, its children. Apart from a value that is no object at
    // all, errors are recorded and reading goes on, so the object is kept with defaults where its
    // keys failed and one load can report many mistakes.
    void StageObject(StagedFile& file, const json& value, const std::string& pointer,
                     std::vector<std::unique_ptr<StagedObject>>& into) {
        const JsonDocument& doc = file.document;
        if (!value.is_object()) {
            Add(doc.ErrorAt(pointer,
                            "expected an object {\"name\": ..., \"components\": [...]}, got " +
                                DescribeJson(value)));
            return;
        }
        into.push_back(std::make_unique<StagedObject>());
        StagedObject& object = *into.back();
        if (const auto name = value.find("name"); name == value.end()) {
            Add(doc.ErrorAt(pointer, "an object needs a \"name\""));
        } else if (!name->is_string()) {
            Add(doc.ErrorAt(pointer + "/name",
                            "name: expected a string, got " + DescribeJson(*name)));
        } else {
            object.name = name->get<std::string>();
        }
        for (const auto& [key, member] : value.items()) {
            const std::string at = pointer + "/" + JsonDocument::EscapeToken(key);
            if (key == "name") {
                continue;
            }
            if (key == "id") {
                StageId(file, object, member, at);
            } else if (key == "active") {
                BeginValue(file, &object, at, "active");
                FieldCodec<bool>::Read(member, object.active, *this);
            } else if (key == "position") {
                BeginValue(file, &object, at, "position");
                FieldCodec<Float3>::Read(member, object.position, *this);
            } else if (key == "rotation") {
                BeginValue(file, &object, at, "rotation");
                FieldCodec<Rotation>::Read(member, object.rotation, *this);
            } else if (key == "scale") {
                BeginValue(file, &object, at, "scale");
                FieldCodec<Float3>::Read(member, object.scale, *this);
            } else if (key == "components" || key == "children") {
                if (!member.is_array()) {
                    Add(doc.ErrorAt(at, key + ": expected an array, got " + DescribeJson(member)));
                    continue;
                }
                // The element's pointer is built from the index, as in "/objects/0/children/2",
                // and is passed down so that nested errors name their exact place.
                for (std::size_t i = 0; i < member.size(); ++i) {
                    const std::string element = at + "/" + std::to_string(i);
                    if (key == "components") {
                        StageComponent(file, member[i], element, object);
                    } else {
                        StageObject(file, member[i], element, object.children);
                    }
                }
            } else {
                std::string keys;
                // Joins the names with commas; the empty test keeps a separator from leading the
                // list.
                for (const std::string& known : kObjectKeys) {
                    keys += (keys.empty() ? "" : ", ") + known;
                }
                Add(doc.ErrorAtKey(at, "unknown key " + Quoted(key) + " in an object" +
                                           Hint(key, kObjectKeys) + "; expected one of " + keys));
            }
        }
    }

    // Registers the id for "#id" references. The map belongs to the file, so two files may use the
    // same id. On a duplicate the first object keeps the entry, and the recorded error stops the
    // load anyway.
    void StageId(StagedFile& file, StagedObject& object, const json& member,
                 const std::string& at) {
        if (!member.is_string() || member.get_ref<const std::string&>().empty()) {
            Add(file.document.ErrorAt(
                at, "id: expected a non-empty string, got " + DescribeJson(member)));
            return;
        }
        object.id = member.get<std::string>();
        if (!file.byId.emplace(object.id, &object).second) {
            Add(file.document.ErrorAt(
                at, "duplicate id " + Quoted(object.id) + ": ids are unique within a file"));
        }
    }

    // Makes the component at once, because its fields are read straight into the instance. Without
    // a usable type there is nothing to read into, so those cases return early and drop the
    // component; a bad field is recorded and the remaining ones are still read.
    void StageComponent(StagedFile& file, const json& value, const std::string& pointer,
                        StagedObject& owner) {
        const JsonDocument& doc = file.document;
        if (!value.is_object()) {
            Add(doc.ErrorAt(pointer,
                            "expected a component {\"type\": ...}, got " + DescribeJson(value)));
            return;
        }
        const auto typeIt = value.find("type");
        if (typeIt == value.end()) {
            Add(doc.ErrorAt(pointer, "a component needs a \"type\""));
            return;
        }
        if (!typeIt->is_string()) {
            Add(doc.ErrorAt(pointer + "/type",
                            "type: expected a component type name, got " + DescribeJson(*typeIt)));
            return;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const ComponentType* type = registry_.Find(typeName);
        if (!type) {
            Add(doc.ErrorAt(pointer + "/type", "unknown component type " + Quoted(typeName) +
                                                   Hint(typeName, registry_.Names())));
            return;
        }
        StagedComponent staged{type, nullptr, std::nullopt};
        try {
            // Runs component code that may throw; the failure becomes a diagnostic and staging
            // continues with the next component.
            staged.instance = type->create();
        } catch (const std::exception& failure) {
            Add(doc.ErrorAt(pointer, "cannot make a " + type->name + ": " + failure.what()));
            return;
        }
        std::vector<std::string> fieldNames;
        for (const FieldInfo& field : type->fields) {
            fieldNames.push_back(field.name);
        }
        for (const auto& [key, member] : value.items()) {
            const std::string at = pointer + "/" + JsonDocument::EscapeToken(key);
            if (key == "type") {
                continue;
            }
            if (key == "enabled") {
                bool enabled = true;
                BeginValue(file, &owner, at, "enabled");
                FieldCodec<bool>::Read(member, enabled, *this);
                staged.enabled = enabled;
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            // A field registered without a read function is treated like an unknown one: data
            // files cannot set it.
            if (!field || !field->read) {
                Add(doc.ErrorAtKey(
                    at, type->name + " has no field " + Quoted(key) +
                            (fieldNames.empty() ? std::string(" (it has no authored fields)")
                                                : Hint(key, fieldNames))));
                continue;
            }
            BeginValue(file, &owner, at, type->name + "." + key);
            try {
                field->read(*staged.instance, member, *this);
            } catch (const std::exception& failure) {
                // The pointer still holds any tokens entered before the throw, so the error lands
                // on the inner value that was being read.
                Error(std::string("cannot read the value: ") + failure.what());
            }
        }
        // This moves the record, not the component, so a callback that captured the component's
        // address during reading stays valid.
        owner.components.push_back(std::move(staged));
    }

    // Gives each object its path from the root: "Ship" with a child "Gun" yields "Ship" and
    // "Ship/Gun". With a second "Gun" under the same parent, emplace fails, the first keeps the
    // entry and the path is marked ambiguous. That is an error only if a reference uses the path.
    void IndexPaths(StagedFile& file, StagedObject& object, const std::string& parentPath) {
        object.path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
        if (!file.byPath.emplace(object.path, &object).second) {
            file.ambiguous.insert(object.path);
        }
        for (const auto& child : object.children) {
            IndexPaths(file, *child, object.path);
        }
    }

    // Takes file and subject from the reference and not from the session, whose current position
    // belongs to whatever was read last.
    void ReferenceError(const PendingReference& reference, const std::string& pointer,
                        const std::string& message) {
        Add(reference.file->document.ErrorAt(
            pointer, reference.subject.empty() ? message : reference.subject + ": " + message));
    }

    // Finds the target in one of two forms: staged for an object of this load, existing for a
    // template already in the scene. Each failing branch records an error and returns, so past the
    // branches exactly one of the two is set. The second half then narrows the object to a
    // component if one is wanted.
    void Resolve(const PendingReference& reference) {
        StagedObject* staged = nullptr;
        GameObject* existing = nullptr;
        std::string shown;  // how the target was named, for messages
        StagedFile& file = *reference.file;
        if (!reference.value) {
            staged = reference.owner;
            shown = "its own object";
        } else if (reference.value->is_string()) {
            const std::string& text = reference.value->get_ref<const std::string&>();
            shown = "the object " + Quoted(text);
            if (!text.empty() && text[0] == '#') {
                // Looks up the text without its "#", so "#gun" searches for "gun". The transparent
                // comparator of the map lets a string_view do this without a copy.
                const auto it = file.byId.find(std::string_view(text).substr(1));
                if (it == file.byId.end()) {
                    // The candidates get the "#" back so that they compare with, and are shown in,
                    // the form the author writes.
                    std::vector<std::string> ids;
                    for (const auto& [id, object] : file.byId) {
                        ids.push_back("#" + id);
                    }
                    ReferenceError(reference, reference.pointer,
                                   "no object with the id " + Quoted(text.substr(1)) +
                                       " in this file" + Hint(text, ids));
                    return;
                }
                staged = it->second;
            } else if (file.ambiguous.count(text)) {
                // Tested before byPath, which would quietly give the first of the objects that
                // share the path.
                ReferenceError(reference, reference.pointer,
                               "more than one object has the path " + Quoted(text) +
                                   ": give the one meant an \"id\" and refer to it as \"#id\"");
                return;
            } else if (const auto it = file.byPath.find(text); it != file.byPath.end()) {
                staged = it->second;
            } else {
                std::vector<std::string> paths;
                for (const auto& [path, object] : file.byPath) {
                    paths.push_back(path);
                }
                ReferenceError(
                    reference, reference.pointer,
                    "no object at the path " + Quoted(text) + " in this file" + Hint(text, paths));
                return;
            }
        } else if (reference.value->is_object() && reference.value->size() == 1 &&
                   reference.value->contains("template")) {
            const json& path = (*reference.value)["template"];
            const std::string at = reference.pointer + "/template";
            if (!path.is_string()) {
                ReferenceError(
                    reference, at,
                    "expected a path relative to the content root, got " + DescribeJson(path));
                return;
            }
            shown = "the template " + path.dump();
            ContentResolution resolution =
                ResolveContentPath(contentRoot_, path.get_ref<const std::string&>());
            if (!resolution.path) {
                ReferenceError(reference, at, resolution.error);
                return;
            }
            const fs::path& canonical = resolution.path->resolved;
            // A living template from an earlier load is shared, so references in separate loads
            // reach the same object.
            if (library_) {
                if (const auto it = library_->templates.find(canonical);
                    it != library_->templates.end() && it->second) {
                    existing = it->second.Get();
                }
            }
            if (!existing) {
                // The joined path serves as the file's name in diagnostics; the canonical path is
                // the one that is opened.
                StagedFile* loaded = StageTemplate(
                    canonical,
                    (contentRoot_ / resolution.path->path).lexically_normal().generic_string());
                // The root count is needed besides usable: {"objects": [5]} has one element, so
                // usable stays true, yet no root was staged. This error marks the referring value,
                // in addition to what was reported for the file.
                if (!loaded || !loaded->usable || loaded->roots.size() != 1) {
                    ReferenceError(reference, at,
                                   "the template " + path.dump() + " could not be loaded");
                    return;
                }
                staged = loaded->roots[0].get();
            }
        } else {
            ReferenceError(reference, reference.pointer,
                           "expected a reference: an object's path, \"#id\" or {\"template\": "
                           "\"path\"}, got " +
                               DescribeJson(*reference.value));
            return;
        }

        // No pick function means that the object itself is wanted. The fixup keeps the staged
        // form, as the GameObject does not exist yet.
        if (!reference.target.pick) {
            fixups_.push_back(Fixup{staged, existing, reference.assign});
            return;
        }
        Object* found = nullptr;
        if (staged) {
            // The first component that pick accepts wins, in file order. Children are not
            // searched.
            for (const StagedComponent& component : staged->components) {
                if (component.instance && (found = reference.target.pick(*component.instance))) {
                    break;
                }
            }
        } else {
            for (const auto& component : existing->components()) {
                if ((found = reference.target.pick(*component))) {
                    break;
                }
            }
        }
        if (!found) {
            ReferenceError(reference, reference.pointer,
                           shown + " has no " + reference.target.typeName + " component");
            return;
        }
        // A staged component already has its final address, so it goes in as direct. This relies
        // on attaching it to its object later without replacing the instance.
        fixups_.push_back(Fixup{nullptr, found, reference.assign});
    }

    // Creates the holder on first use and switches it off before anything is attached to it.
    // newHolder is set only on creation, which tells Commit what to remove if the load fails.
    GameObject& Holder(GameObject*& newHolder) {
        if (!library_) {
            GameObject& holder = scene_.CreateObject(kHolderName);
            holder.SetActive(false);
            library_ = &holder.AddComponent<TemplateLibrary>();
            newHolder = &holder;
        }
        return library_->gameObject();
    }

    // Creates the object, then its components, then its children, which need the parent's
    // transform. It can run once per staged object, because the component instances are moved out.
    // An inactive object is switched off before components are added.
    GameObject& Make(StagedObject& staged, Transform* parent) {
        GameObject& object = scene_.CreateObject(staged.name, parent);
        staged.made = &object;
        if (!staged.active) {
            object.SetActive(false);
        }
        object.transform().SetLocalPosition(staged.position);
        object.transform().SetLocalRotation(staged.rotation);
        object.transform().SetLocalScale(staged.scale);
        for (StagedComponent& component : staged.components) {
            Component& attached = object.AddComponent(std::move(component.instance));
            if (component.enabled) {
                attached.SetEnabled(*component.enabled);
            }
        }
        for (const auto& child : staged.children) {
            Make(*child, &object.transform());
        }
        return object;
    }

    Scene& scene_;
    const ComponentRegistry& registry_;
    fs::path contentRoot_;
    TemplateLibrary* library_;

    // Held by pointer so that the addresses kept in references, steps and stagedTemplates_ survive
    // when the vector grows.
    std::vector<std::unique_ptr<StagedFile>> files_;
    std::map<fs::path, StagedFile*> stagedTemplates_;
    std::deque<PendingReference> pending_;
    std::vector<Fixup> fixups_;
    std::vector<FinalStep> finals_;
    std::vector<Diagnostic> diagnostics_;

    // Where the value being read sits.
    StagedFile* file_ = nullptr;
    // The object whose value is being read; a reference without a value resolves to it.
    StagedObject* owner_ = nullptr;
    std::string pointer_;
    // Lengths of pointer_ before each open Enter, innermost last.
    std::vector<std::size_t> marks_;
    std::string subject_;
};

std::string ReadOrThrow(const fs::path& file) {
    TextFile read = ReadTextFile(file, kMaxDataFileBytes);
    if (!read.text) {
        // Line and column are 0, so the message has the form "FILE: cannot read the file".
        throw DataError({Diagnostic{file.string(), 0, 0, "cannot read the file"}});
    }
    return std::move(*read.text);
}

}  // namespace

DataLoader::DataLoader(LoadOptions options) : options_(std::move(options)) {}

namespace {

// Without a configured root, content paths are relative to the file's folder: "Levels/one.json"
// gives "Levels". A bare "one.json" has no parent path, so the current directory stands in for an
// empty one.
fs::path RootFor(const LoadOptions& options, const fs::path& file) {
    if (!options.contentRoot.empty()) {
        return options.contentRoot;
    }
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

const ComponentRegistry& RegistryOf(const LoadOptions& options) {
    return options.registry ? *options.registry : ComponentRegistry::Global();
}

}  // namespace

std::vector<GameObject*> DataLoader::LoadScene(Scene& scene, const fs::path& file) const {
    return LoadSceneText(scene, ReadOrThrow(file), file);
}

// The file is not opened here: its path names the diagnostics and, if the options give no content
// root, supplies one.
std::vector<GameObject*> DataLoader::LoadSceneText(Scene& scene, std::string text,
                                                   const fs::path& file) const {
    LoadSession session(scene, RegistryOf(options_), RootFor(options_, file));
    StagedFile* staged = session.Stage(std::move(text), file.string(), false, {});
    // Runs even if staging found errors, so that bad references are reported together with them.
    // If the text did not parse, the queue is empty and this does nothing.
    session.ResolveAll();
    if (session.HasErrors() || !staged) {
        session.ThrowErrors();
    }
    session.Commit();
    // Returns the roots of the scene file in file order; templates that the load brought in are
    // left out.
    std::vector<GameObject*> roots;
    for (const auto& root : staged->roots) {
        roots.push_back(root->made);
    }
    return roots;
}

GameObject& DataLoader::LoadTemplate(Scene& scene, const fs::path& file) const {
    std::error_code error;
    // The library is keyed by canonical path, so the argument is brought to that form before the
    // lookup. The absolute path is the fallback when this fails.
    fs::path canonical = fs::weakly_canonical(file, error);
    if (error) {
        canonical = fs::absolute(file);
    }
    // Comes before the file check, so a template already in the scene is returned even if its file
    // has since been removed.
    if (TemplateLibrary* library = FindLibrary(scene)) {
        if (const auto it = library->templates.find(canonical);
            it != library->templates.end() && it->second) {
            return *it->second.Get();
        }
    }
    // Refuses folders and devices before anything is opened. With the error code passed in, a
    // failing query gives false instead of throwing.
    if (!fs::is_regular_file(canonical, error)) {
        throw DataError({Diagnostic{file.string(), 0, 0, "cannot read the file"}});
    }
    LoadSession session(scene, RegistryOf(options_), RootFor(options_, file));
    // Goes through StageTemplate rather than Stage so that the path is recorded, and a reference
    // back to this file finds the staged copy.
    StagedFile* staged = session.StageTemplate(canonical, file.string());
    session.ResolveAll();
    if (session.HasErrors() || !staged) {
        session.ThrowErrors();
    }
    session.Commit();
    // The single root is certain here, as any other count has thrown above.
    return *staged->roots[0]->made;
}

// Null until a load has put a template into the scene, and again once the holder has been asked to
// be destroyed.
GameObject* DataLoader::TemplateHolder(const Scene& scene) {
    TemplateLibrary* library = FindLibrary(scene);
    return library ? &library->gameObject() : nullptr;
}

}  // namespace rollover::engine
