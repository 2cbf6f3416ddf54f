#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "services/ComponentSwap.h"

// Operations on the scene hierarchy: named objects on named layers, get-or-add of components,
// children by tag or name, and the top of a window. Null arguments are accepted and do nothing
// (or answer null, -1 or ""). Main thread only.
class ComponentUtil {
public:
    ComponentUtil() = delete;

    // A new object in the active scene; a layer name, when given, must be a known layer (an unknown
    // one is logged and the default layer kept). Null without an engine.
    static engine::GameObject* CreateSceneObject(std::string name, std::string_view layer = {});

    // The object's component of type T, or a new one when it has none.
    template <class T>
    static T* Add(engine::GameObject* obj)
    {
        if (obj == nullptr) return nullptr;
        if (T* existing = obj->GetComponent<T>()) return existing;
        return obj->AddComponent<T>();
    }
    template <class T>
    static T* Add(engine::Transform* obj)
    {
        return obj != nullptr ? Add<T>(obj->gameObject()) : nullptr;
    }

    // Empties the list, then appends the T of each direct child that has one, in child order.
    template <class T>
    static void FindComponentInChildren(const engine::Transform* parent, std::vector<T*>& components)
    {
        components.clear();
        if (parent == nullptr) return;
        for (engine::Transform* child : parent->children()) {
            if (T* component = child->GetComponent<T>()) components.push_back(component);
        }
    }

    // child becomes root's last child, keeping its local placement.
    static void AddChild(engine::Transform* root, engine::Transform* child);
    // child becomes a child of parent keeping its world placement; then, with clearLocalPositon, its
    // local position and rotation are reset; its local scale always becomes one.
    static void AddChild(engine::Transform* parent, engine::Transform* child, bool clearLocalPositon);
    // node becomes a child of parent, keeping its local placement.
    static void SetParentLocal(engine::Transform* node, engine::Transform* parent);

    // The child at index, or its first child when the child's name ends with exName.
    static engine::Transform* GetChildEx(const engine::Transform* node, int index, std::string_view exName);
    // child becomes root's child at index (the last one when index is at or past the count), every
    // child of root keeping its layout. Layout nodes only; others are refused with an error.
    static void AddChildAt(engine::Transform* root, engine::Transform* child, int index);
    // Moves root's child at oldIndex to newIndex (counted after the removal), every layout kept.
    // Out-of-range indices are refused with an error.
    static void SwapChild(engine::Transform* root, int oldIndex, int newIndex);

    // child's place among root's direct children, or -1.
    static int GetChildIndex(const engine::Transform* root, const engine::Transform* child);
    // The place among the parent's children; 0 for a node without parent.
    static int GetIndexInParent(const engine::Transform* node);

    static engine::Transform* FindChildWithTag(std::string_view tag, const engine::Transform* parent);
    // Empties the list, then appends every direct child with the tag, in child order.
    static void FindChildsWithTag(std::string_view tag, const engine::Transform* parent,
                                  std::vector<engine::Transform*>& childs);

    // Climbs while there is a parent that is no canvas: the top node under a canvas, or the top of
    // the hierarchy.
    static engine::Transform* GetRoot(engine::Transform* node);
    // The names from the top down to the node, joined by "-".
    static std::string GetFullHierarchyPath(const engine::Transform* node);
    // Activates or deactivates the descendant of root at the path childName ("a/b"); nothing when
    // the path is empty or finds nothing.
    static void SetActive(const engine::Transform* root, std::string_view childName, bool value);

    // Scratch of AddChildAt and SwapChild (so these calls must not nest); nothing else uses the
    // cached child list.
    static std::vector<ComponentSwap> tempList;
    static std::vector<engine::Transform*> cachedChildList;

private:
    // Detaches every recorded node, then restores each under root in list order.
    static void Rebuild(engine::Transform* root);
    static bool AllLayoutNodes(const engine::Transform* root, const engine::Transform* child, const char* operation);
};
