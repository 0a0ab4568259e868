#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editing/usermessage.h"

namespace kino::model {
class CVFBData;
}  // namespace kino::model

namespace kino::editing {

// The values of the movie's Canvas page: the canvas size with its preset, the background
// kind (colour, picture or graphic), the colour, a newly chosen picture or graphic file
// and the resize group of the background. The page never writes the project: Apply
// collects the values the session then stores as one step.
class CCanvasPage {
public:
    enum class Kind : int32_t { Color = 0, Image = 1, Graphic = 2 };
    enum class Resize : int32_t { FitToCanvas = 0, Defined = 1, OriginalSize = 2 };

    struct CPreset {
        const char* name;
        int32_t width;
        int32_t height;
    };
    // The last entry, "Defined", has any size.
    static constexpr std::array<CPreset, 11> kPresets{{
        {"Small", 300, 225},
        {"Medium", 460, 345},
        {"Large", 640, 480},
        {"Standard Banner", 468, 60},
        {"Large Rectangle", 300, 250},
        {"Vertical Rectangle", 240, 400},
        {"Skyscraper", 120, 600},
        {"Super Banner", 728, 90},
        {"Large Pop Up", 550, 480},
        {"Small Pop Up", 500, 300},
        {"Defined", 0, 0},
    }};
    static constexpr int kDefinedPreset = 10;
    static constexpr int32_t kMinWidth = 1;
    static constexpr int32_t kMaxWidth = 1600;
    static constexpr int32_t kMinHeight = 1;
    static constexpr int32_t kMaxHeight = 1280;

    // What an apply gives the session. A chosen file replaces the background picture or
    // graphic; the new size becomes the background's scale against the source size.
    struct CValues {
        int32_t width = 300;
        int32_t height = 225;
        Kind kind = Kind::Color;
        uint32_t color = 0x00FFFFFF;
        std::string chosenImage;    // full path, empty when none was chosen
        std::string chosenGraphic;  // full path, empty when none was chosen
        int32_t newWidth = 0;
        int32_t newHeight = 0;
        bool fixAspect = true;
        Resize resize = Resize::OriginalSize;
    };

    // The message for a picture file whose size cannot be read when it is chosen; the
    // same as the session's when applying it fails.
    static CUserMessage UnreadablePicture(const std::string& path);

    // The preset whose size matches exactly, else "Defined".
    static int PresetFor(int32_t width, int32_t height);

    // Reads the project: size and preset, kind and colour, the file names, original and
    // new sizes of a picture (library source size × scale, cut to whole pixels) or a
    // graphic (twips / 20 × scale); 0 for all four without such a background.
    void Load(const model::CVFBData& project);

    // A preset sets the size and asks for an apply; "Defined" keeps the current size.
    bool ChoosePreset(int preset);
    void EditWidth(std::string text) { m_width = std::move(text); }
    void EditHeight(std::string text) { m_height = std::move(text); }
    bool SizeEditsEnabled() const { return m_preset == kDefinedPreset; }

    // The colour kind is always available; the picture kind only once a picture is known
    // (else the caller runs Browse). True when the page is to be applied.
    bool ChooseKind(Kind kind);
    // The colour dialog's OK: the colour is kept and the colour kind ticked.
    void ChooseColor(uint32_t color);
    // A picture file chosen by Browse, decoded to width × height: shown by its name, sizes
    // taken from it, "Original Size" chosen.
    void ChooseImage(const std::string& path, int32_t width, int32_t height);
    // A graphic file chosen in the SWF browser; its size is known once imported.
    void ChooseGraphic(const std::string& path);

    // The resize group, with the canvas as the target of "Fit to Canvas". Each returns
    // true when the page is to be applied.
    bool ChooseResize(Resize resize);
    bool ToggleFixAspect();
    void EditNewWidth(std::string text);
    void EditNewHeight(std::string text);

    bool ColorEnabled() const { return m_kind == Kind::Color; }
    bool ImageEnabled() const { return m_kind == Kind::Image; }
    bool GraphicEnabled() const { return m_kind == Kind::Graphic; }
    bool ResizeGroupEnabled() const { return m_kind != Kind::Color; }
    bool NewSizeEditsEnabled() const { return m_kind != Kind::Color && m_resize == Resize::Defined; }

    int Preset() const { return m_preset; }
    const std::string& WidthText() const { return m_width; }
    const std::string& HeightText() const { return m_height; }
    Kind BackgroundKind() const { return m_kind; }
    uint32_t Color() const { return m_color; }
    const std::string& ImageName() const { return m_imageName; }
    const std::string& GraphicName() const { return m_graphicName; }
    int32_t OriginalWidth() const { return m_originalWidth; }
    int32_t OriginalHeight() const { return m_originalHeight; }
    const std::string& NewWidthText() const { return m_newWidth; }
    const std::string& NewHeightText() const { return m_newHeight; }
    Resize ResizeChoice() const { return m_resize; }
    bool FixAspect() const { return m_fixAspect; }

    // The values, or the message of the first refused field (canvas width 1 to 1600,
    // height 1 to 1280, a picture or graphic's new size a positive whole number).
    struct CCollected {
        std::optional<CValues> values;
        std::optional<CUserMessage> refusal;
    };
    CCollected Collect() const;

private:
    std::optional<int32_t> CanvasWidth() const;
    std::optional<int32_t> CanvasHeight() const;
    void FitToCanvas();
    void SetNewSize(int32_t width, int32_t height);

    int m_preset = 0;
    std::string m_width = "300";
    std::string m_height = "225";
    Kind m_kind = Kind::Color;
    uint32_t m_color = 0x00FFFFFF;
    std::string m_imageName;
    std::string m_graphicName;
    std::string m_chosenImage;
    std::string m_chosenGraphic;
    int32_t m_originalWidth = 0;
    int32_t m_originalHeight = 0;
    std::string m_newWidth = "0";
    std::string m_newHeight = "0";
    Resize m_resize = Resize::OriginalSize;
    bool m_fixAspect = true;
};

}  // namespace kino::editing
