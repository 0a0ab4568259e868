/*
 * Plays a loaded movie: loading builds the character table, renderer, sound and root clip, Advance
 * moves every playing timeline one frame per tick, and mouse input drives button states. Frame and
 * button actions are queued rather than run at once, and RunQueuedScripts runs them after each
 * tick, jump or mouse event, skipping clips that have left the stage. The player is also the
 * scripts' host, through which they jump, stop, duplicate and remove clips.
 */
#include "player/player.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/movie.h"
#include "player/interpreter.h"
#include "swf/ctdoaction.h"
#include "swf/ctsetbgcolor.h"
#include "swf/definebutton.h"
#include "swf/defineedittext.h"
#include "swf/sprite.h"
#include "swf/swfcodes.h"
#include "swfimport/swfreader.h"

namespace kino::player {

namespace {

// Movie coordinates are in twips, 20 to a pixel; stage points from the caller are in pixels.
constexpr double kTwipsPerPixel = 20.0;
constexpr uint16_t kFirstId = 1;

// Scripts a tick may run at most: frames that jump to each other and back queue
// scripts without end.
constexpr size_t kMaxScriptsPerTick = 4096;

// Button transitions as the condition flags of DefineButton2 name them.
constexpr int kIdleToOverUp = 0x01;
constexpr int kOverUpToIdle = 0x02;
constexpr int kOverUpToOverDown = 0x04;
constexpr int kOverDownToOverUp = 0x08;
constexpr int kOverDownToOutDown = 0x10;
constexpr int kOutDownToOverDown = 0x20;
constexpr int kOutDownToIdle = 0x40;

}  // namespace

CPlayer::CPlayer() : runner_(std::make_unique<CActionInterpreter>()) {}
CPlayer::~CPlayer() { Unload(); }

bool CPlayer::LoadFile(const std::string& path) {
    Unload();
    auto movie = std::make_unique<engine::CMovie>();
    swfimport::CSwfReader reader(*movie, kFirstId, swfimport::ReadPurpose::Play);
    if (!reader.ReadFile(path)) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A size that cannot be read counts as 0 instead of failing a load whose movie was already
    // read.
    movieBytes_ = error ? 0 : static_cast<int64_t>(size);
    return Start(std::move(movie));
}

bool CPlayer::LoadBytes(std::span<const uint8_t> bytes) {
    Unload();
    auto movie = std::make_unique<engine::CMovie>();
    swfimport::CSwfReader reader(*movie, kFirstId, swfimport::ReadPurpose::Play);
    if (!reader.ReadBytes(bytes.data(), bytes.size())) return false;
    movieBytes_ = static_cast<int64_t>(bytes.size());
    return Start(std::move(movie));
}

// Queued scripts, clip references and the root's children go before the renderer, sound,
// characters and movie they refer to; the root holds a pointer to the movie's frames.
void CPlayer::Unload() {
    queue_.clear();
    mixer_.StopAll();
    hovered_.reset();
    pressed_.reset();
    dragged_.reset();
    if (root_) root_->RemoveAllChildren();
    root_.reset();
    renderer_.reset();
    sound_.reset();
    characters_.reset();
    movie_.reset();
}

bool CPlayer::Start(std::unique_ptr<engine::CMovie> movie) {
    movie_ = std::move(movie);
    // Built in the order of their references: characters take the movie, the renderer and sound
    // take the characters, and sound also takes the mixer.
    characters_ = std::make_unique<CCharacterTable>(*movie_);
    renderer_ = std::make_unique<CRenderer>(*characters_);
    sound_ = std::make_unique<CMovieSound>(*characters_, mixer_);
    background_ = QColor(movie_->m_bgRed, movie_->m_bgGreen, movie_->m_bgBlue);
    started_ = std::chrono::steady_clock::now();
    ticks_ = 0;
    root_ = std::make_shared<CClip>(CharacterKind::Sprite, 0);
    root_->MarkRoot();
    root_->SetFrames(&movie_->m_frames);
    // Entering frame 0 runs its tags and queues its scripts, which run before Start returns;
    // currentFrame is then at least 0.
    player::GotoFrame(*this, *root_, 0);
    if (root_->currentFrame < 0) root_->currentFrame = 0;
    RunQueuedScripts();
    return true;
}

int CPlayer::StageWidth() const { return movie_ ? movie_->m_width : 0; }
int CPlayer::StageHeight() const { return movie_ ? movie_->m_height : 0; }
double CPlayer::FrameRate() const {
    if (!movie_) return 0;
    // A non-zero 8.8 fixed-point rate wins, 3072 / 256 giving 12 frames per second; otherwise the
    // integer rate is used.
    return movie_->m_frameRate88 != 0 ? movie_->m_frameRate88 / 256.0 : movie_->m_frameRate;
}

void CPlayer::Play() {
    if (root_) root_->playing = true;
}

void CPlayer::Stop() {
    // Unlike Play, stopping goes through SetPlaying, so a playing root's stream sound is cut off.
    if (root_) SetPlaying(*root_, false);
}

bool CPlayer::IsPlaying() const { return root_ && root_->playing; }

void CPlayer::GotoFrame(int frame) {
    if (!root_) return;
    player::GotoFrame(*this, *root_, frame);
    RunQueuedScripts();
}

int CPlayer::CurrentFrame() const { return root_ ? std::max(root_->currentFrame, 0) : 0; }
int CPlayer::TotalFrames() const { return root_ ? root_->TotalFrames() : 0; }

void CPlayer::Advance() {
    if (!root_) return;
    // Clips placed during this tick start moving with the next one.
    std::vector<std::weak_ptr<CClip>> order;
    const std::function<void(const std::shared_ptr<CClip>&)> collect =
        [&](const std::shared_ptr<CClip>& clip) {
            if (clip->IsTimeline()) order.push_back(clip);
            for (const auto& [depth, child] : clip->Children()) collect(child);
        };
    collect(root_);
    ++ticks_;
    for (const auto& weak : order) {
        const auto clip = weak.lock();
        if (!clip || !clip->IsAttached() || !clip->playing) continue;
        AdvanceFrame(*this, *clip);
    }
    RunQueuedScripts();
}

bool CPlayer::AdmitClip(CClip& clip) {
    // census_ counts live clips; at kMaxLiveClips a new clip is refused and the caller gets false.
    if (*census_ >= kMaxLiveClips) return false;
    clip.JoinCensus(census_);
    return true;
}

void CPlayer::ControlTag(CClip& clip, const swf::CControlTag& tag, bool run) {
    switch (tag.m_code) {
        case swf::kTagDoAction:
            if (run) {
                const auto& doAction = static_cast<const swf::CCTDoAction&>(tag);
                // The script keeps a weak pointer to its clip and pointers into the tag's action
                // data; it runs later, and only while the clip is still attached.
                queue_.push_back(
                    {clip.weak_from_this(), {&doAction.m_actions, &doAction.m_offsets}});
            }
            break;
        case swf::kTagStartSound:
        case swf::kTagSoundStreamHead:
        case swf::kTagSoundStreamHead2:
        case swf::kTagSoundStreamBlock:
            // The clip's serial keys its timeline's stream, so each timeline's stream is told
            // apart.
            if (sound_) sound_->ControlTag(clip.Serial(), tag, run);
            break;
        case swf::kTagSetBackgroundColor: {
            const auto& color = static_cast<const swf::CCTSetBgColor&>(tag);
            background_ = QColor(color.m_red, color.m_green, color.m_blue);
            break;
        }
        default:
            break;
    }
}

void CPlayer::RunQueuedScripts() {
    // StartTurn is called once per batch, only when something is queued, before its first script.
    if (runner_ && !queue_.empty()) runner_->StartTurn();
    size_t ran = 0;
    while (!queue_.empty()) {
        QueuedScript script = queue_.front();
        queue_.pop_front();
        // Scripts queued by earlier ones in this loop count too; the 4097th and all still queued
        // are thrown away.
        if (ran++ >= kMaxScriptsPerTick) {
            queue_.clear();
            break;
        }
        const auto clip = script.clip.lock();
        if (!clip || !clip->IsAttached() || !runner_) continue;
        runner_->Run(*this, *clip, script.block);
    }
}

void CPlayer::SetScriptRunner(std::unique_ptr<IScriptRunner> runner) { runner_ = std::move(runner); }

// Scripts ------------------------------------------------------------------------------

void CPlayer::GotoFrame(CClip& clip, int frame, bool play) {
    // A jump ends the stream sound the timeline was playing.
    if (sound_) sound_->StopTimeline(clip.Serial());
    // playing is set after the jump, so the script's choice to play or stop overrides what the
    // jump left.
    player::GotoFrame(*this, clip, frame);
    clip.playing = play;
}

int CPlayer::FindLabel(const CClip& clip, const std::string& label) {
    return player::FindLabel(clip, label);
}

void CPlayer::SetPlaying(CClip& clip, bool playing) {
    // Only a running timeline that stops has its stream cut; stopping one already stopped leaves
    // the mixer alone.
    if (!playing && clip.playing && sound_) sound_->StopTimeline(clip.Serial());
    clip.playing = playing;
}

int CPlayer::FramesLoaded(const CClip& clip) { return clip.TotalFrames(); }

void CPlayer::GetUrl(const std::string& url, const std::string& target, int /*method*/) {
    if (onGetUrl) onGetUrl(url, target);
}

int CPlayer::SwfVersion() {
    return movie_ && movie_->m_swfVersion > 0 ? movie_->m_swfVersion : 5;
}

void CPlayer::StopSounds() { mixer_.StopAll(); }

void CPlayer::Trace(const std::string& message) {
    if (onTrace) onTrace(message);
}

double CPlayer::Milliseconds() {
    // With tickClock_ time follows Advance calls rather than the wall clock: at 12 frames per
    // second, 24 ticks read as 2000 ms.
    if (tickClock_) return FrameRate() > 0 ? static_cast<double>(ticks_) * 1000.0 / FrameRate() : 0.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_)
        .count();
}

QTransform CPlayer::RootToStage() const {
    if (!movie_) return {};
    // Moves the stage rectangle's corner to the origin, in twips: an xMin of 200 shifts everything
    // 200 twips left.
    return QTransform::fromTranslate(-movie_->m_stage.xMin, -movie_->m_stage.yMin);
}

QTransform CPlayer::StageTransform(const CClip& clip) const {
    QTransform m;
    // Multiplies each matrix from the clip up to, but not including, the root, then the stage
    // shift; in Qt's row-vector order the clip's own matrix applies first.
    for (const CClip* at = &clip; at != nullptr && !at->IsRoot(); at = at->Parent()) m = m * at->matrix;
    return m * RootToStage();
}

QPointF CPlayer::MouseIn(const CClip& clip) {
    const QTransform toStage = StageTransform(clip);
    bool invertible = false;
    const QTransform inverse = toStage.inverted(&invertible);
    if (!invertible) return {};
    // The mouse is scaled to twips, mapped into the clip's space and scaled back to its pixels; a
    // singular matrix, such as a clip scaled to 0, gives the origin.
    return inverse.map(mouse_ * kTwipsPerPixel) / kTwipsPerPixel;
}

QRectF CPlayer::BoundsInParent(const CClip& clip) {
    if (!renderer_) return {};
    // Coverage in the parent's twips, then pixels.
    const QRectF box = renderer_->CoverageOf(clip, QTransform()).boundingRect();
    return {box.x() / kTwipsPerPixel, box.y() / kTwipsPerPixel, box.width() / kTwipsPerPixel,
            box.height() / kTwipsPerPixel};
}

std::shared_ptr<CClip> CPlayer::DuplicateClip(CClip& original, const std::string& name, int depth) {
    CClip* parent = original.Parent();
    // Only sprites with a parent are copied; the copy takes the matrix, colour transform and
    // matrixByScript flag and goes into the parent at the given depth.
    if (parent == nullptr || original.Kind() != CharacterKind::Sprite) return nullptr;
    auto copy = CreateClip(*this, *parent, original.CharacterId());
    if (!copy) return nullptr;
    copy->depth = depth;
    copy->matrix = original.matrix;
    copy->cxform = original.cxform;
    copy->name = name;
    copy->matrixByScript = original.matrixByScript;
    parent->SetChild(copy);
    return copy;
}

void CPlayer::RemoveClip(CClip& clip) {
    CClip* parent = clip.Parent();
    // Only clips at script depths, kFirstScriptDepth and up, are removed; clips the timeline
    // placed stay.
    if (parent == nullptr || clip.depth < CClip::kFirstScriptDepth) return;
    parent->RemoveChild(clip.depth);
}

void CPlayer::StartDrag(CClip& clip, bool /*lockCenter*/, const QRectF* /*constraint*/) {
    dragged_ = clip.weak_from_this();
}

void CPlayer::StopDrag() { dragged_.reset(); }

// Mouse --------------------------------------------------------------------------------

std::shared_ptr<CClip> CPlayer::ButtonAt(QPointF stagePoint) {
    if (!root_ || !renderer_) return nullptr;
    const QPointF twips = stagePoint * kTwipsPerPixel;
    std::shared_ptr<CClip> found;
    // Depth order: the last button found is the topmost.
    const std::function<void(const std::shared_ptr<CClip>&, const QTransform&)> visit =
        [&](const std::shared_ptr<CClip>& clip, const QTransform& toStage) {
            if (!clip->visible) return;
            // The root's own matrix is skipped, since its placement is the RootToStage passed in
            // as toStage.
            const QTransform m = clip->IsRoot() ? toStage : clip->matrix * toStage;
            if (clip->Kind() == CharacterKind::Button && clip->button != nullptr) {
                for (const auto& record : clip->button->m_records) {
                    if (!record || record->m_hitTest == 0) continue;
                    // Each hit-test record becomes a temporary clip under the button, so the
                    // renderer can measure its coverage at the record's matrix; the first hit ends
                    // that button's search.
                    auto probe = CreateClip(*this, *clip, static_cast<uint16_t>(record->m_characterId));
                    if (!probe) continue;
                    probe->matrix = ToTransform(record->m_matrix);
                    if (renderer_->CoverageOf(*probe, m).contains(twips)) {
                        found = clip;
                        break;
                    }
                }
                // A button's children are not searched, while the rest of the tree is, so a later,
                // higher button overwrites found.
                return;
            }
            for (const auto& [depth, child] : clip->Children()) visit(child, m);
        };
    visit(root_, RootToStage());
    return found;
}

void CPlayer::SetButtonState(CClip& button, ButtonState state) {
    if (button.buttonState != state) ShowButtonState(*this, button, state);
}

void CPlayer::ButtonEvent(CClip& button, int condition) {
    if (button.button == nullptr) return;
    // The four changes of state a button may sound for, in the order of its sounds.
    const int sounding[] = {kOverUpToIdle, kIdleToOverUp, kOverUpToOverDown, kOverDownToOverUp};
    for (int i = 0; i < 4; ++i)
        if (condition == sounding[i] && sound_) sound_->ButtonSound(*button.button, i);
    for (const auto& entry : button.button->m_conditions) {
        if (!entry) continue;
        // A DefineButton's one action list runs on release over the button.
        const int flags = button.button->m_version == 1 ? kOverDownToOverUp : entry->m_conditions;
        // An entry runs when any of its flags matches, so one event may queue several entries.
        if ((flags & condition) == 0) continue;
        queue_.push_back({button.weak_from_this(), {&entry->m_actions, &entry->m_offsets}});
    }
}

void CPlayer::MouseMove(QPointF stagePoint) {
    mouse_ = stagePoint;
    if (!root_) return;
    const auto under = ButtonAt(stagePoint);
    const auto pressed = pressed_.lock();
    // While a press is held only the pressed button changes state; others under the mouse are not
    // hovered.
    if (mouseDown_ && pressed) {
        // A pressed button follows the mouse in and out, and keeps the press.
        const bool inside = under == pressed;
        // Down means the pointer was inside at the last move, Over that it had left while held.
        const bool wasInside = pressed->buttonState == ButtonState::Down;
        if (inside != wasInside) {
            SetButtonState(*pressed, inside ? ButtonState::Down : ButtonState::Over);
            ButtonEvent(*pressed, inside ? kOutDownToOverDown : kOverDownToOutDown);
        }
        hovered_ = inside ? pressed : nullptr;
    } else {
        const auto hovered = hovered_.lock();
        if (hovered != under) {
            if (hovered && hovered->IsAttached()) {
                SetButtonState(*hovered, ButtonState::Up);
                ButtonEvent(*hovered, kOverUpToIdle);
            }
            if (under) {
                SetButtonState(*under, ButtonState::Over);
                ButtonEvent(*under, kIdleToOverUp);
            }
            hovered_ = under;
        }
    }
    RunQueuedScripts();
}

void CPlayer::MouseDown(QPointF stagePoint) {
    // The move first brings hovered_ up to date, so the press goes to the button now under the
    // mouse.
    MouseMove(stagePoint);
    mouseDown_ = true;
    const auto under = hovered_.lock();
    // A press outside any button still sets mouseDown_, but with no live pressed_, later moves
    // keep taking the hover branch.
    if (!under) return;
    pressed_ = under;
    SetButtonState(*under, ButtonState::Down);
    ButtonEvent(*under, kOverUpToOverDown);
    RunQueuedScripts();
}

void CPlayer::MouseUp(QPointF stagePoint) {
    mouse_ = stagePoint;
    mouseDown_ = false;
    const auto pressed = pressed_.lock();
    // pressed_ is cleared before the events, so the scripts and the closing move see no held
    // button.
    pressed_.reset();
    if (pressed && pressed->IsAttached()) {
        const bool inside = ButtonAt(stagePoint) == pressed;
        SetButtonState(*pressed, inside ? ButtonState::Over : ButtonState::Up);
        ButtonEvent(*pressed, inside ? kOverDownToOverUp : kOutDownToIdle);
        hovered_ = inside ? pressed : nullptr;
    }
    RunQueuedScripts();
    // The closing move runs the hover logic again: after a release outside, a button now under the
    // mouse becomes Over.
    MouseMove(stagePoint);
}

// Drawing ------------------------------------------------------------------------------

StageFit CPlayer::Fit(int width, int height, double zoom) const {
    return FitStage(StageWidth(), StageHeight(), width, height, zoom);
}

void CPlayer::Render(QImage& target, double zoom) {
    QPainter painter(&target);
    Render(painter, target.rect(), zoom);
}

void CPlayer::UpdateBoundTexts(CClip& clip) {
    // Walks the whole tree; each edit text bound to a variable takes its current text from the
    // interpreter, and one the interpreter gives nothing for keeps its text.
    for (const auto& [depth, child] : clip.Children()) {
        if (child->Kind() == CharacterKind::EditText) {
            const auto* field = characters_->As<swf::CDefineEditText>(child->CharacterId(),
                                                                      CharacterKind::EditText);
            if (field != nullptr && !field->m_variableName.empty()) {
                // The variable's clip is the one holding the field.
                if (auto text = runner_->VariableText(*this, clip, field->m_variableName))
                    child->text = std::move(*text);
            }
        }
        UpdateBoundTexts(*child);
    }
}

void CPlayer::Render(QPainter& painter, const QRect& area, double zoom) {
    // Bound texts are refreshed before every draw, so fields show what scripts set since the last
    // one.
    if (root_ && runner_) UpdateBoundTexts(*root_);
    painter.save();
    painter.setClipRect(area);
    // The area is black first; the stage rectangle placed by Fit then gets the movie's background,
    // so black shows only around the stage.
    painter.fillRect(area, Qt::black);
    if (root_) {
        const StageFit fit = Fit(area.width(), area.height(), zoom);
        const QTransform stageToDevice(fit.scale, 0, 0, fit.scale, area.x() + fit.offsetX,
                                       area.y() + fit.offsetY);
        // Movie twips go to stage twips, then through the fit's scale and offset into device
        // pixels.
        const QTransform toDevice = RootToStage() * stageToDevice;
        const QRectF stage = stageToDevice.mapRect(
            QRectF(0, 0, StageWidth() * kTwipsPerPixel, StageHeight() * kTwipsPerPixel));
        painter.setClipRect(stage.intersected(QRectF(area)));
        painter.fillRect(stage, background_);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        renderer_->DrawChildren(painter, *root_, toDevice, ColorXf{});
    }
    painter.restore();
}

}  // namespace kino::player
