/*
 * Finds the game object a textual reference points to, or null. Resolve cuts the reference at its
 * first step: the part before it goes to ResolveBase, and the steps are then walked one by one
 * from the object found. ResolveBase tries automation ids first, then an id inside a named owner,
 * then plain object names. Each try gathers candidates with Collect and lets Pick choose among
 * them, so a later form is used only if the earlier ones found nothing.
 */
#include "automation/RefResolver.h"

#include <algorithm>
#include <cctype>

namespace automation {
namespace {

using engine::GameObject;

// Relies on the candidates being in tree order. A hidden object is returned only when none of them
// is shown, which lets callers ask about hidden objects too.
GameObject* Pick(const std::vector<GameObject*>& candidates) {
    for (auto* o : candidates)
        if (o->activeInHierarchy()) return o;
    return candidates.empty() ? nullptr : candidates.front();
}

bool Answers(const GameObject* o, const std::string& id) {
    return std::find(o->automationIds.begin(), o->automationIds.end(), id) != o->automationIds.end();
}

// Adds a parent before its children, which is what makes "first" mean depth first. A destroyed
// object is skipped with everything below it.
void Collect(GameObject* o, const std::string& id, bool byName, std::vector<GameObject*>& out) {
    if (o->IsDestroyed()) return;
    if (byName ? o->name == id : Answers(o, id)) out.push_back(o);
    for (auto& k : o->children()) Collect(k.get(), id, byName, out);
}

GameObject* ResolveBase(const engine::Engine& eng, const std::string& base) {
    std::vector<GameObject*> found;
    for (auto* r : eng.Roots()) Collect(r, base, false, found);
    if (auto* o = Pick(found)) return o;
    // "Class[objectName].field": the "Class.field" object inside the object of that name.
    auto open = base.find('[');
    // Searched from the opening bracket on, so an earlier ']' is not taken for its partner. The
    // size test below keeps the look at the following '.' inside the string.
    auto close = base.find(']', open == std::string::npos ? 0 : open);
    if (open != std::string::npos && close != std::string::npos && close + 1 < base.size() && base[close + 1] == '.') {
        // For "Row[Item3].label", open is 3 and close is 9: owner becomes "Item3" and id becomes
        // "Row.label".
        std::string owner = base.substr(open + 1, close - open - 1);
        std::string id = base.substr(0, open) + base.substr(close + 1);
        std::vector<GameObject*> owners;
        for (auto* r : eng.Roots()) Collect(r, owner, true, owners);
        // The first owner with a match inside settles it; later owners of the same name are then
        // not searched.
        for (auto* ownerObj : owners) {
            std::vector<GameObject*> inside;
            Collect(ownerObj, id, false, inside);
            if (auto* o = Pick(inside)) return o;
        }
    }
    found.clear();
    for (auto* r : eng.Roots()) Collect(r, base, true, found);
    return Pick(found);
}

// Splits off the first "#N" or "/Name" step outside brackets and parentheses.
std::size_t StepStart(const std::string& ref, std::size_t from) {
    // Counts open brackets so that a '/' or '#' inside an argument, as in "Class.Open(a/b)", does
    // not cut. The i > 0 test leaves such a character at the very start as part of the base.
    int depth = 0;
    for (std::size_t i = from; i < ref.size(); ++i) {
        char c = ref[i];
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (depth == 0 && (c == '#' || c == '/') && i > 0) return i;
    }
    return std::string::npos;
}

}  // namespace

GameObject* Resolve(const engine::Engine& eng, const std::string& ref) {
    std::size_t cut = StepStart(ref, 0);
    GameObject* o = ResolveBase(eng, ref.substr(0, cut));
    // A step that finds nothing sets o to null and ends the walk, so the result is null and not
    // the last object reached.
    while (o && cut != std::string::npos) {
        char kind = ref[cut];
        std::size_t next = StepStart(ref, cut + 1);
        // In "Menu.list#2/Title" the first cut is 9 and next is 11, so arg is the one character
        // "2"; the next round takes "Title" up to the end.
        std::string arg = ref.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
        if (kind == '#') {
            // The empty test is needed because all_of holds for an empty range and std::stoul
            // would throw. The unsigned char parameter keeps std::isdigit defined for bytes above
            // 127.
            if (arg.empty() || !std::all_of(arg.begin(), arg.end(), [](unsigned char c) { return std::isdigit(c); }))
                return nullptr;
            o = o->Child(std::stoul(arg));
        } else {
            o = o->FindDescendant(arg);
        }
        cut = next;
    }
    return o;
}

}  // namespace automation
