// One seat box: photo, nickname, money, gift button, action word and turn timer.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"
#include "engine/notify/ObserverRegistration.h"

#include <cstdint>

class AutoSizeLabel;
class CountDownLayer;
class PlayerData;
class QnNumberLabel;
namespace engine {
class Menu;
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// The box of one seat. It shows the record it holds (retained) and is
/// hidden until the seat is occupied; the in-game flag mirrors what it shows.
/// Its origin is the centre of the box.
class Player : public engine::LayerColor {
public:
    /// The word shown over a seat after an action.
    enum PlayerState : int {
        kStateSplit = 0,
        kStateSurrender = 1,
        kStateDouble = 2,
        kStateInsurance = 3,
        kStateNone = 4,
    };

    static constexpr const char* kBackgroundFrame = "game_bg_player.png";
    static constexpr const char* kDefaultPhotoFrame = "common_headpic.png";
    static constexpr const char* kMalePhotoFrame = "photo_male.png";
    static constexpr const char* kFemalePhotoFrame = "photo_female.png";
    static constexpr const char* kGiftFrame = "game_users_gift.png";
    static constexpr const char* kCircleFile = "game/circle.png";
    /// The photo's texture key: "playerTextureKey_" and the seat.
    static constexpr const char* kPhotoTextureKeyFormat = "playerTextureKey_%d";
    static constexpr engine::Point kPhotoPosition{-28, 0};
    static constexpr double kPhotoSide = 49.5;
    static constexpr int kPhotoZOrder = 3;
    static constexpr int kMenuZOrder = 4;
    static constexpr int kCircleZOrder = 20;
    static constexpr int kCircleTag = 20;
    /// The accessory picture on the gift button, in points a side.
    static constexpr double kAccessorySide = 28;
    /// The opacity of the pressed accessory or gift picture.
    static constexpr std::uint8_t kPressedOpacity = 150;
    /// How long the box takes to fade in or out.
    static constexpr double kFadeSeconds = 0.75;
    /// The action word: shown for 1.0 s, then fades out over 1.0 s.
    static constexpr double kWordHoldSeconds = 1.0;
    static constexpr double kWordFadeSeconds = 1.0;

    static Player* createWithPosition(unsigned char seat);
    bool initWithPosition(unsigned char seat);

    int getGamePosition() const { return seat_; }
    void setGamePosition(int seat) { seat_ = seat; }
    bool getInGame() const { return inGame_; }
    void setInGame(bool inGame) { inGame_ = inGame; }
    PlayerData* getPlayerData() const { return record_.get(); }
    /// Holds `record` (retained; null lets go) without redrawing.
    void setPlayerData(PlayerData* record);

    /// Takes the record and redraws the box from it (while a table exists);
    /// will-visible 1 fades the box in, 2 shows it at once.
    void refreshPlayerInfo(PlayerData* record);
    /// The money label counts to the record's money.
    void refreshPlayerChip();
    /// Rebuilds the photo from the held record's picture.
    void refreshImage();
    /// Rebuilds the gift button from the held record's accessory.
    void refreshAccessoryImage();
    /// Shows the word of `state` for a while; kStateNone, or a state without
    /// a word, hides it.
    void setPlayerState(PlayerState state);
    /// Plays (or with false only removes) the target circle around the photo.
    void playTargetCircleAnimation(bool on);
    void setPlayerVisibleNoAni(bool visible);
    void setPlayerVisibleWithAni(bool visible);
    void setPlayerInVisible();
    void setPlayerStateUnVisible();
    /// Hides the action word and stops the turn timer.
    void resetPlayer();
    void startProgress(int seconds);
    void stopProgress();
    /// Hooks of the turn with no visible effect.
    void playTurnToSelfAnimation() {}
    void stopTurnToSelfAnimation() {}
    /// Tap on the box: the seat's profile card.
    void playerTouchSelfDown(engine::RefCounted* object);
    /// Tap on the gift button: the shop, to send this player a gift.
    void playerTouchAccessoryDown(engine::RefCounted* object);

    /// The turn timer.
    CountDownLayer* getCountDownLayer() const { return countDown_; }
    AutoSizeLabel* getNicknameLabel() const { return nickname_; }
    QnNumberLabel* getMoneyLabel() const { return money_; }
    engine::Sprite* getPhotoSprite() const { return photo_; }
    engine::Sprite* getActionWordSprite() const { return actionWord_; }
    engine::Scale9Sprite* getBackground() const { return background_; }
    engine::Menu* getButtonMenu() const { return menu_; }
    engine::MenuItemSprite* getGiftButton() const { return giftButton_; }
    engine::MenuItemSprite* getBoxButton() const { return boxButton_; }
    /// The target circle while it plays, or null.
    engine::Sprite* getTargetCircle() const;

private:
    void buildLayout();
    void showPhoto(engine::Sprite* sprite);
    /// The word's picture for `state`, or null for none.
    static const char* wordFrameFor(PlayerState state);
    void removeTargetCircle();

    int seat_ = 0;
    bool inGame_ = false;
    engine::RefPtr<PlayerData> record_;
    // Children of this box (the box holds them).
    engine::Scale9Sprite* background_ = nullptr;
    AutoSizeLabel* nickname_ = nullptr;
    QnNumberLabel* money_ = nullptr;
    engine::Sprite* photo_ = nullptr;
    CountDownLayer* countDown_ = nullptr;
    engine::Sprite* actionWord_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::MenuItemSprite* giftButton_ = nullptr;
    engine::MenuItemSprite* boxButton_ = nullptr;
    engine::ObserverRegistration imageDone_;
    engine::ObserverRegistration shopPicDone_;
};
