// The seat box: its layout, the redraw from the seat's record, the action word, the circle and the taps.
#include "table/Player.h"

#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/ProfileParam.h"
#include "engine/actions/Actions.h"
#include "engine/base/BoxedValue.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "table/CountDownLayer.h"
#include "table/GameLayer.h"
#include "table/SeatSupport.h"
#include "toolkit/AutoSizeLabel.h"
#include "toolkit/MemoryFile.h"
#include "toolkit/QnNumberLabel.h"
#include "toolkit/SafeName.h"
#include "toolkit/ShopPicDownloadManage.h"

#include <array>
#include <cstdio>
#include <span>
#include <string>

namespace {

constexpr engine::Size kBoxBackgroundSize{110.5, 54};
constexpr engine::Size kBoxLabelSize{50, 16};
constexpr engine::Point kBoxNicknamePosition{23, 4};
constexpr engine::Point kBoxMoneyPosition{24, -6};
constexpr engine::Point kBoxCountDownPosition{1.5, -18};
constexpr engine::Point kBoxActionWordPosition{24, 18};
constexpr engine::Point kBoxGiftPosition{-52, -18};
constexpr engine::Size kBoxButtonSize{110, 50};
constexpr const char* kBoxLabelFont = "Sans";
constexpr float kBoxNicknameFontSize = 9;
constexpr float kBoxMoneyFontSize = 10;
constexpr float kBoxLabelMinimumFontSize = 5;
// These texts stand in the labels until refreshPlayerInfo writes the record's nickname and money
// over them.
constexpr const char* kBoxInitialNickname = "馬娘娘";
constexpr const char* kBoxInitialMoney = "999,999,999";
constexpr const char* kBoxInitialWordFrame = "ani_word_double.png";
constexpr engine::Color3B kBoxMoneyColor{255, 184, 6};
constexpr engine::Color3B kBoxPressedTint{150, 150, 150};

// The circle: it spins twice in 7 s while it pops in, stays and shrinks away.
constexpr double kTargetCircleStartScale = 0.05;
constexpr double kTargetCircleTurnSeconds = 3.5;
constexpr unsigned kTargetCircleTurns = 2;
constexpr double kTargetCircleAppearDelay = 0.5;
constexpr double kTargetCirclePopSeconds = 0.3;
constexpr double kTargetCircleStaySeconds = 3.0;

// The position in this list is the numeric value of a PlayerState, which wordFrameFor uses as the
// index, so the list and the enum must change together.
constexpr std::array<const char*, 4> kBoxWordFrames{
    "ani_word_split.png",
    "ani_word_surrend.png",
    "ani_word_double.png",
    "ani_word_insurance.png",
};

/// A sprite of a frame, with the frame cache's one line when it is missing.
engine::Sprite* boxFrameSprite(const char* frame)
{
    return engine::Sprite::createWithSpriteFrameName(frame);
}

/// A picture with no texture that only gives the box button its size.
engine::Sprite* boxTransparentSprite(engine::Size size)
{
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize(size);
    sprite->setOpacity(0);
    return sprite;
}

/// The accessory picture "<id>.png" scaled to the gift button, or null when
/// it is not there (yet) or the id cannot be a file name.
engine::Sprite* boxAccessorySprite(const std::string& id)
{
    if (!isSafeFileName(id)) return nullptr;
    const std::string file = id + ".png";
    // An empty file counts as absent, so the caller keeps the gift frame and asks for the picture
    // again.
    if (!engine::FileUtils::getInstance()->isFileExistAndNotEmpty(file)) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite)
        seat_support::scaleToSize(*sprite, engine::Size{Player::kAccessorySide, Player::kAccessorySide});
    return sprite;
}

} // namespace

Player* Player::createWithPosition(unsigned char seat)
{
    auto* player = engine::makeAutoreleased<Player>();
    return player->initWithPosition(seat) ? player : nullptr;
}

bool Player::initWithPosition(unsigned char seat)
{
    if (!engine::LayerColor::init()) return false;
    // The fades run on the box itself; cascading carries its opacity to the photo, labels and
    // buttons.
    setCascadeOpacityEnabled(true);
    // The box's origin is its centre: it scales around it.
    setContentSize(engine::Size{});
    seat_ = seat;
    buildLayout();
    // Registered after the layout, so a notification finds the photo and the gift button in place.
    // The notification's object is ignored: whichever picture arrived, the box redraws its own,
    // and both handlers do nothing while it has no record.
    imageDone_ = engine::ObserverRegistration(this, notification_names::GetPlayerImageDone,
                                              [this](engine::RefCounted*) { refreshImage(); });
    shopPicDone_ = engine::ObserverRegistration(this, notification_names::NotifyShopPicDownloadDone,
                                                [this](engine::RefCounted*) { refreshAccessoryImage(); });
    return true;
}

// A member is set only with what its create call returned, so a missing frame or label leaves it
// null; the later redraws test for that before touching the part.
void Player::buildLayout()
{
    if (engine::Scale9Sprite* background =
            engine::Scale9Sprite::createWithSpriteFrameName(kBackgroundFrame)) {
        background->setPreferredSize(kBoxBackgroundSize);
        addChild(background);
        background_ = background;
    }
    if (AutoSizeLabel* nickname =
            AutoSizeLabel::create(kBoxInitialNickname, kBoxLabelFont, kBoxNicknameFontSize, kBoxLabelSize,
                                  engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        nickname->autoSizeToFit(kBoxLabelMinimumFontSize);
        nickname->setColor(engine::colors::white);
        nickname->setPosition(kBoxNicknamePosition);
        addChild(nickname);
        nickname_ = nickname;
    }
    if (QnNumberLabel* money =
            QnNumberLabel::create(kBoxInitialMoney, kBoxLabelFont, kBoxMoneyFontSize, kBoxLabelSize,
                                  engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        money->isCurrency = true;
        money->autoSizeToFit(kBoxLabelMinimumFontSize);
        money->setColor(kBoxMoneyColor);
        money->setPosition(kBoxMoneyPosition);
        addChild(money);
        money_ = money;
    }
    showPhoto(boxFrameSprite(kDefaultPhotoFrame));
    if (CountDownLayer* countDown = CountDownLayer::create()) {
        countDown->setPosition(kBoxCountDownPosition);
        addChild(countDown);
        // Keeps the countdown idle until startProgress gives it a time.
        countDown->stop();
        countDown_ = countDown;
    }
    // The frame only serves to create the sprite; setPlayerState swaps in the right word before
    // showing it.
    if (engine::Sprite* word = boxFrameSprite(kBoxInitialWordFrame)) {
        word->setPosition(kBoxActionWordPosition);
        word->setVisible(false);
        addChild(word);
        actionWord_ = word;
    }

    // The box button first, so the gift button above it takes the taps on the gift.
    boxButton_ = engine::MenuItemSprite::create(
        boxTransparentSprite(kBoxButtonSize), boxTransparentSprite(kBoxButtonSize),
        [this](engine::MenuItem* sender) { playerTouchSelfDown(sender); });
    // The pressed look needs a sprite of its own, since a node has one parent and one tint.
    engine::Sprite* giftPressed = boxFrameSprite(kGiftFrame);
    if (giftPressed) giftPressed->setColor(kBoxPressedTint);
    giftButton_ = engine::MenuItemSprite::create(
        boxFrameSprite(kGiftFrame), giftPressed,
        [this](engine::MenuItem* sender) { playerTouchAccessoryDown(sender); });
    if (giftButton_) giftButton_->setPosition(kBoxGiftPosition);
    menu_ = engine::Menu::create(boxButton_, giftButton_);
    if (menu_) {
        // With the menu on the box's origin, the buttons' positions are offsets from the box's
        // centre.
        menu_->setPosition(engine::Point{});
        addChild(menu_, kMenuZOrder);
    }
}

// Swaps the record without redrawing: the labels and pictures keep their old content until a
// refresh method runs.
void Player::setPlayerData(PlayerData* record)
{
    record_ = record;
}

// Without a running game layer nothing changes, not even the record. A null record is stored but
// not drawn: the box keeps its last look, while later redraws and taps are ignored. The record
// must be set before the image refreshes, because they read record_ and take no argument.
void Player::refreshPlayerInfo(PlayerData* record)
{
    if (!GameLayer::gameLayer()) return;
    record_ = record;
    if (!record) return;
    if (money_) money_->setToNumber(record->getCMoney(), false);
    if (nickname_) nickname_->setString(record->getNickname());
    refreshImage();
    refreshAccessoryImage();
    // The flag is only read here, so a later refresh that still finds it set shows the box again.
    // With other values the box stays as visible or hidden as it was.
    switch (record->getWillVisibleFlag()) {
    case PlayerData::kAppearWithFade:
        setPlayerVisibleWithAni(true);
        break;
    case PlayerData::kAppearAtOnce:
        setPlayerVisibleNoAni(true);
        break;
    default:
        break;
    }
}

void Player::refreshPlayerChip()
{
    if (record_ && money_) money_->setToNumber(record_->getCMoney(), true);
}

// Rebuilds the photo from scratch: the old sprite and its cached texture go first, then the
// picture is chosen from the stored bytes, the default frame or the frame by gender. If no bytes
// are there yet, another player's photo is requested and the default frame stands in until the
// notification calls this method again.
void Player::refreshImage()
{
    if (!record_) return;
    if (photo_) {
        removeChild(photo_, true);
        // Cleared together with the node, which may be freed once it is removed.
        photo_ = nullptr;
    }
    char key[48];
    std::snprintf(key, sizeof key, kPhotoTextureKeyFormat, seat_);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // The key depends on the seat alone, not on who sits there. Without this removal the cache
    // could hand back the previous occupant's picture for the new bytes.
    textures->removeTextureForKey(key);

    const ProfileParam* profile = seat_support::ownProfile();
    // The user's own seat shows the profile's photo.
    const MemoryFile* file = record_->getIsMe() ? (profile ? profile->getPhotoMemoryFile() : nullptr)
                                                : record_->getPhotoMemoryFile();
    // Stays empty when there is no profile, no file, no data or a length of zero, so one test
    // below covers all four.
    std::span<const std::uint8_t> bytes;
    if (file && file->getData())
        bytes = std::span<const std::uint8_t>(file->getData(), file->getFileLength());

    engine::Sprite* sprite = nullptr;
    if (!bytes.empty()) {
        // Decoded by content: the bytes may be of any supported format.
        const engine::Image* image = engine::Image::createWithImageData(bytes);
        engine::Texture2D* texture = image ? textures->addImage(image, key) : nullptr;
        if (texture) sprite = engine::Sprite::createWithTexture(texture);
    } else if (!record_->getIsMe()) {
        // The answer comes back as "GetPlayerImageDone", which redraws the photo.
        // The user's own seat has no photo address: its picture is the profile's.
        record_->goGetImage();
    }
    // Also reached when bytes were there but did not decode. That case requests no new download,
    // because goGetImage runs only for empty bytes.
    if (!sprite) sprite = boxFrameSprite(kDefaultPhotoFrame);
    // The flag is read from the user's own profile but changes how the other seats look: their
    // photo gives way to the frame by gender, even when it decoded. The user's own seat keeps its
    // picture.
    if (profile && profile->getIsBlackAccount() && !record_->getIsMe())
        sprite = boxFrameSprite(record_->getIsMale() ? kMalePhotoFrame : kFemalePhotoFrame);
    showPhoto(sprite);
}

// Does not remove an earlier photo, so the caller must have done that first or two would lie on
// top of each other. With a null sprite the box simply has no photo until the next redraw.
void Player::showPhoto(engine::Sprite* sprite)
{
    photo_ = sprite;
    if (!sprite) return;
    seat_support::scaleToSize(*sprite, engine::Size{kPhotoSide, kPhotoSide});
    sprite->setPosition(kPhotoPosition);
    addChild(sprite, kPhotoZOrder);
}

// Gives the gift button the accessory's picture when the file is there. Otherwise it asks for the
// download and falls through to the plain gift frame, which is also what a record without an
// accessory gets.
void Player::refreshAccessoryImage()
{
    if (!record_ || !giftButton_) return;
    const std::string accessory = record_->getItemAccessory();
    if (!accessory.empty()) {
        engine::Sprite* normal = boxAccessorySprite(accessory);
        // Loaded a second time because the normal and the pressed state each need a node of their
        // own. Both must exist before either replaces the button's current images.
        engine::Sprite* pressed = normal ? boxAccessorySprite(accessory) : nullptr;
        if (normal && pressed) {
            pressed->setOpacity(kPressedOpacity);
            giftButton_->setNormalImage(normal);
            giftButton_->setSelectedImage(pressed);
            // Sets the button to the side the pictures are scaled to, whatever size the file has.
            giftButton_->setContentSize(engine::Size{kAccessorySide, kAccessorySide});
            return;
        }
        // "NotifyShopPicDownloadDone" brings the box back here.
        ShopPicDownloadManage::goGetShopPic(accessory);
    }
    engine::Sprite* normal = boxFrameSprite(kGiftFrame);
    engine::Sprite* pressed = boxFrameSprite(kGiftFrame);
    // Without the frame the button keeps the images it has.
    if (!normal) return;
    if (pressed) pressed->setOpacity(kPressedOpacity);
    giftButton_->setNormalImage(normal);
    giftButton_->setSelectedImage(pressed);
}

// Turns the state's number into a frame: 0 gives the split word and 3 the insurance word, while 4
// or -1 lies outside the four entries and gives null, meaning a state without a word.
const char* Player::wordFrameFor(PlayerState state)
{
    const int index = static_cast<int>(state);
    if (index < 0 || index >= static_cast<int>(kBoxWordFrames.size())) return nullptr;
    return kBoxWordFrames[static_cast<std::size_t>(index)];
}

// Shows the word for the state, holds it for kWordHoldSeconds, fades it out and then hides it. A
// state without a word hides the sprite at once and starts no timer.
void Player::setPlayerState(PlayerState state)
{
    if (!actionWord_) return;
    // A new word starts its own hold: the last one's fade must not hide it early.
    actionWord_->stopAllActions();
    actionWord_->setVisible(true);
    // The previous word's fade may have left the sprite at 0 or partway, and the new word would
    // inherit that.
    actionWord_->setOpacity(255);
    if (const char* frame = wordFrameFor(state)) {
        actionWord_->setDisplayFrameWithName(frame);
    } else {
        actionWord_->setVisible(false);
    }
    if (!actionWord_->isVisible()) return;
    actionWord_->runAction(engine::Sequence::create(
        engine::DelayTime::create(kWordHoldSeconds), engine::FadeTo::create(kWordFadeSeconds, 0),
        engine::CallFunc::create([this] { setPlayerStateUnVisible(); })));
}

// Found by tag instead of a kept pointer, because the circle removes itself when its animation
// ends and a pointer would then dangle. Null when no circle is there.
engine::Sprite* Player::getTargetCircle() const
{
    return dynamic_cast<engine::Sprite*>(getChildByTag(kCircleTag));
}

void Player::removeTargetCircle()
{
    removeChildByTag(kCircleTag, true);
}

// Removing the old circle first keeps at most one under the tag, so a repeated call restarts the
// animation and a call with false just ends it.
void Player::playTargetCircleAnimation(bool on)
{
    removeTargetCircle();
    if (!on) return;
    engine::Sprite* circle = engine::Sprite::create(kCircleFile);
    if (!circle) return;
    circle->setPosition(kPhotoPosition);
    circle->setOpacity(0);
    circle->setScale(kTargetCircleStartScale);
    addChild(circle, kCircleZOrder, kCircleTag);

    auto* spin =
        engine::Repeat::create(engine::RotateBy::create(kTargetCircleTurnSeconds, 360), kTargetCircleTurns);
    // Takes 0.5 + 0.3 + 3.0 + 0.3 = 4.1 seconds: wait unseen, pop in, stay, shrink away.
    auto* pop = engine::Sequence::create(
        engine::DelayTime::create(kTargetCircleAppearDelay),
        engine::Spawn::create(engine::FadeTo::create(kTargetCirclePopSeconds, 255),
                              engine::ScaleTo::create(kTargetCirclePopSeconds, 1)),
        engine::DelayTime::create(kTargetCircleStaySeconds),
        engine::Spawn::create(engine::FadeTo::create(kTargetCirclePopSeconds, 0),
                              engine::ScaleTo::create(kTargetCirclePopSeconds, kTargetCircleStartScale)));
    // The spawn lasts as long as its longer part, the 7 seconds of spin. The circle is thus
    // already transparent for its last 2.9 seconds, and getTargetCircle still finds it until
    // RemoveSelf runs.
    circle->runAction(
        engine::Sequence::create(engine::Spawn::create(spin, pop), engine::RemoveSelf::create()));
}

void Player::setPlayerVisibleNoAni(bool visible)
{
    // Also cancels a running fade-out, whose closing callback would otherwise hide a box that has
    // just been shown.
    stopAllActions();
    if (nickname_) nickname_->stopAllActions();
    if (visible) {
        inGame_ = true;
        // A fade-out that was cut short must not leave the box see-through.
        setOpacity(255);
        setVisible(true);
    } else {
        inGame_ = false;
        removeTargetCircle();
        setVisible(false);
    }
}

void Player::setPlayerVisibleWithAni(bool visible)
{
    if (nickname_) nickname_->stopAllActions();
    // Drops the opposite fade before starting this one; a leftover fade-out would fight over the
    // opacity and hide the box at its end.
    stopAllActions();
    if (visible) {
        inGame_ = true;
        // A box that was hidden fades in from nothing; one on show stays as it is.
        if (!isVisible()) setOpacity(0);
        setVisible(true);
        // Starts from the current opacity, so a box caught halfway through its fade-out brightens
        // from there without a jump.
        runAction(engine::FadeTo::create(kFadeSeconds, 255));
    } else {
        // The box counts as out of the game at once, although it stays visible until the fade
        // ends; for kFadeSeconds inGame_ and isVisible() disagree.
        inGame_ = false;
        removeTargetCircle();
        runAction(engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 0),
                                           engine::CallFunc::create([this] { setPlayerInVisible(); })));
    }
}

// The last step of the fade-out. It leaves inGame_ alone, which was already cleared when the fade
// began.
void Player::setPlayerInVisible()
{
    setVisible(false);
}

void Player::setPlayerStateUnVisible()
{
    if (actionWord_) actionWord_->setVisible(false);
}

// Clears what belongs to one turn, the word and the countdown; record, photo, money and circle
// stay. A word's timer may still be running, but it only ends in the same hiding.
void Player::resetPlayer()
{
    setPlayerStateUnVisible();
    stopProgress();
}

void Player::startProgress(int seconds)
{
    if (!countDown_) return;
    // The time is set before the start, so the countdown runs with this turn's seconds and not the
    // last one's.
    countDown_->setDiouTime(seconds);
    countDown_->start();
}

void Player::stopProgress()
{
    if (countDown_) countDown_->stop();
}

// The seat becomes the motion target even when its account is empty; only the profile request
// needs an account. That request carries the seat number, not the account.
void Player::playerTouchSelfDown(engine::RefCounted* /*object*/)
{
    if (!GameLayer::gameLayer() || !record_) return;
    if (GameData* data = seat_support::tableData()) data->setMotionTargetPos(seat_);
    if (record_->getAccount()[0] != '\0')
        seat_support::post(notification_names::NotifyShowPlayerProfile, engine::BoxedInt::create(seat_));
}

void Player::playerTouchAccessoryDown(engine::RefCounted* /*object*/)
{
    if (!record_) return;
    // The shop is told the account of this box's player, where the profile request above names the
    // seat.
    seat_support::post(notification_names::NotifyShowShop,
                       engine::BoxedString::create(record_->getAccount()));
}
