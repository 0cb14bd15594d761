#include "trade/shop/SpriteLookAtCam.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFacing.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Registry.h"
#include "engine/ui/WorldLabel.h"
#include "items/catalogue/Inventory.h"

#include <algorithm>
#include <unordered_map>

namespace fm {

namespace {

constexpr int kPictureSize = 128;
/// Greyed and half seen through, as a plan drawn on the sheet.
constexpr glm::vec4 kBluePrintTint{0.5f, 0.5f, 0.5f, 0.5f};

/// Each item's picture is drawn once and shared by every stall that shows it.
std::shared_ptr<Texture> pictureOf(int itemNo) {
    static std::unordered_map<int, std::shared_ptr<Texture>> drawn;
    if (auto it = drawn.find(itemNo); it != drawn.end()) return it->second;
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemNo) : nullptr;
    if (!item || item->icon.empty() || !Renderer::ready()) return nullptr;
    std::shared_ptr<Texture> texture;
    const std::string& address = item->icon;
    if (address.ends_with(".json")) {
        Image image = renderModelIcon(*Model::load(address), kPictureSize);
        if (!image.empty()) texture = std::make_shared<Texture>(std::move(image));
    } else {
        texture = Texture::load(address);
    }
    if (texture) texture->repeat = false;
    drawn[itemNo] = texture;
    return texture;
}

/// The blueprint sheet: deep blue paper ruled with a pale grid inside a pale border.
std::shared_ptr<Texture> blueprintSheet() {
    static std::shared_ptr<Texture> sheet = [] {
        constexpr int n = 64;
        Image image(n, n, {28, 64, 128, 235});
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const bool border = x < 3 || y < 3 || x >= n - 3 || y >= n - 3;
                const bool rule = x % 8 == 0 || y % 8 == 0;
                if (border)
                    image.set(x, y, {214, 228, 245, 255});
                else if (rule)
                    image.set(x, y, {92, 132, 190, 235});
            }
        auto t = std::make_shared<Texture>(std::move(image));
        t->repeat = false;
        return t;
    }();
    return sheet;
}

/// The soft pale disc behind a picture, so the icon reads against a busy shop.
std::shared_ptr<Texture> backingDisc() {
    static std::shared_ptr<Texture> disc = [] {
        constexpr int n = 64;
        Image image(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(n / 2.0f)) / (n / 2.0f);
                const float a = std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f) * 0.55f;
                image.set(x, y, {255, 248, 232, static_cast<std::uint8_t>(a * 255)});
            }
        auto t = std::make_shared<Texture>(std::move(image));
        t->repeat = false;
        return t;
    }();
    return disc;
}

/// Where the camera drawing the world stands.
glm::vec3 eyePosition() {
    if (const Camera* main = Camera::main()) return main->object().position();
    return WorldLabel::camera().cameraPosition;
}

} // namespace

void SpriteLookAtCam::onCreate() {
    if (Object* o = object().findDeep("Sprite")) spriteRen = o->get<WorldSprite>();
    if (Object* o = object().findDeep("Background")) background = o->get<WorldSprite>();
    if (background) background->texture = backingDisc();
    bluePrintBackdrop = object().findDeep("BluePrintBackdrop");
    blueprintSpriteSpot = object().findDeep("BlueprintSpot");
    if (bluePrintBackdrop) {
        bluePrintBackdrop->setActive(false);
        if (auto* sheet = bluePrintBackdrop->get<WorldSprite>()) sheet->texture = blueprintSheet();
    }
}

void SpriteLookAtCam::changeSprite(int itemNo) {
    // Every picture shows its item; a large one on a blueprint is shown at its plain size.
    itemNo_ = itemNo;
    if (spriteRen) spriteRen->texture = nullptr;
    ensurePicture();
    if (isBluePrint && spriteRen && spriteRen->texture && spriteRen->texture->height() > 64)
        spriteRen->object().setLocalScale(glm::vec3(1));
}

void SpriteLookAtCam::ensurePicture() {
    if (!spriteRen || spriteRen->texture || itemNo_ < 0) return;
    spriteRen->texture = pictureOf(itemNo_);
}

void SpriteLookAtCam::setAsBluePrint() {
    if (bluePrintBackdrop) bluePrintBackdrop->setActive(true);
    if (spriteRen && blueprintSpriteSpot) {
        Object& sprite = spriteRen->object();
        sprite.setParent(blueprintSpriteSpot.get(), false);
        sprite.setLocalPosition(glm::vec3(0));
        sprite.setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    // A plan is not faded nor floated: it keeps its tint.
    stopRoutines("lookAtCam");
    if (spriteRen) {
        spriteRen->colour = kBluePrintTint;
        spriteRen->object().setLocalScale(glm::vec3(1));
    }
    // A plan lies on its sheet and needs no card of its own.
    if (background) background->object().setActive(false);
    isBluePrint = true;
}

void SpriteLookAtCam::onLateFrame() {
    // A recipe's sheet does not float; it only keeps facing the camera, its plan in front of it.
    if (!isBluePrint) return;
    ensurePicture();
    if (spriteRen) spriteRen->setEnabled(spriteRen->texture != nullptr);
    turnToCamera();
}

void SpriteLookAtCam::turnToCamera() {
    glm::vec3 eye = eyePosition();
    eye.y = object().position().y;
    if (glm::distance(eye, object().position()) > 1e-3f) object().lookAt(eye);
}

void SpriteLookAtCam::onEnable() {
    if (isBluePrint || !spriteRen) return;
    startingPos = spriteRen->object().localPosition();
    floatingPos = glm::vec3(0, Random::range(-0.5f, 0.5f), 0);
    floatingUp = Random::range(0, 2) == 1;
    startRoutine(lookAtCam(), "lookAtCam");
}

bool SpriteLookAtCam::cameraNear() const {
    return glm::distance(eyePosition(), object().position()) <= spriteViewDistance;
}

void SpriteLookAtCam::setColour(float alpha) {
    const glm::vec4 c(1, 1, 1, alpha);
    if (spriteRen) spriteRen->colour = c;
    if (background) background->colour = c;
}

void SpriteLookAtCam::spriteFaceCamAndAdjust() {
    ensurePicture();
    if (spriteRen) spriteRen->setEnabled(spriteRen->texture != nullptr);
    // The pictures face the camera themselves; the whole picture turns too, so that what stands
    // behind the picture (its card) stays behind it from every side.
    turnToCamera();
    // The bob: one swing from end to end in six seconds, then back the other way.
    const float b = std::clamp(bounceSpeed, 0.0f, 1.0f);
    floatingPos.y = floatingUp ? -kBob + 2 * kBob * b : kBob - 2 * kBob * b;
    bounceSpeed += Time::delta() / kSwingSeconds;
    if (b >= 1.0f) {
        bounceSpeed = 0;
        floatingUp = !floatingUp;
    }
    if (spriteRen) spriteRen->object().setLocalPosition(startingPos + floatingPos);
}

Routine SpriteLookAtCam::lookAtCam() {
    setColour(0);
    for (;;) {
        if (cameraNear()) {
            for (float t = 0; t <= 1.0f; t += 3 * Time::delta()) {
                setColour(std::clamp(t, 0.0f, 1.0f));
                spriteFaceCamAndAdjust();
                co_await nextFrame();
            }
            setColour(1);
            while (cameraNear()) {
                spriteFaceCamAndAdjust();
                co_await nextFrame();
            }
        }
        for (float t = 0; t <= 1.0f; t += 3 * Time::delta()) {
            setColour(1 - std::clamp(t, 0.0f, 1.0f));
            spriteFaceCamAndAdjust();
            co_await nextFrame();
        }
        setColour(0);
        if (spriteRen) spriteRen->setEnabled(false);
        while (!cameraNear()) co_await seconds(0.1f);
    }
}

REGISTER_BEHAVIOUR(SpriteLookAtCam)

} // namespace fm
