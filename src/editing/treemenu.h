#pragma once

namespace kino::editing {

// The scene tree's context menu ("Scenes Tree"): "Cut", "Copy", "Paste", "Delete",
// then "Insert Scene" and "Copy Scene". Cut and Copy act on objects only, so a scene
// item does not offer them; Paste is greyed while the clipboard is empty, and a scene
// item with an empty clipboard does not offer it at all.
struct CTreeMenu {
    bool cut = false;
    bool copy = false;
    bool paste = false;         // offered
    bool pasteEnabled = false;  // not greyed
    bool remove = true;         // "Delete"
    bool insertScene = true;
    bool copyScene = true;

    static CTreeMenu For(bool sceneItem, bool clipboardEmpty) {
        CTreeMenu menu;
        menu.cut = menu.copy = !sceneItem;
        menu.paste = !(sceneItem && clipboardEmpty);
        menu.pasteEnabled = !clipboardEmpty;
        return menu;
    }

    friend bool operator==(const CTreeMenu&, const CTreeMenu&) = default;
};

}  // namespace kino::editing
