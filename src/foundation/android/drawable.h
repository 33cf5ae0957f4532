// The phone's stock icons that a dialog or a menu can show, by the numbers that the phone knows them by.
#pragma once

namespace Halv::Android::R {

enum class drawable {
  none = 0,
  ic_dialog_alert = 17301543,
  ic_dialog_email = 17301545,
  ic_dialog_map = 17301546,
  ic_menu_close_clear_cancel = 17301560,
  ic_menu_help = 17301568,
  ic_menu_preferences = 17301577,
  ic_menu_share = 17301586,
  ic_dialog_info = 17301659,
};

}  // namespace Halv::Android::R

namespace Halvenor::Android::R {
using Halv::Android::R::drawable;
}
