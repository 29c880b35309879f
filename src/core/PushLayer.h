// The navigation codes the login and lobby scenes understand.
#pragma once

/// What `LayerPushScene::pushToLayerByFlag` is asked to do. Any other value
/// (an int cast to the type) is accepted and opens nothing.
enum class PushLayer : int {
    /// Close the top screen.
    Pop = 0,
    /// Lobby: achievements.
    Achieve = 1,
    /// Lobby: the events page, with the profile's event address.
    Event = 2,
    /// Lobby: purchase, with an empty address.
    Purchase = 3,
    /// Lobby: no screen; posts "NotifyOpenProfileShop".
    ProfileShop = 4,
    /// Lobby: settings.
    Setting = 7,
    /// Close the top two screens at once (after a finished registration or verification).
    PopTwo = 10,
    /// Lobby: no screen; reminds a player below the slot game's minimum.
    SlotGame = 26,
    /// Login: registration.
    Register = 50,
    /// Lobby: guest to regular account.
    RegisterConvert = 51,
    /// Login and lobby: the terms.
    RegisterLicence = 52,
    /// Lobby: verification.
    Verify = 53,
    /// Lobby: the verification code.
    VerifyCode = 54,
};
