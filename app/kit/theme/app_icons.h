// AppIcons: the glyphs of the icon font (engine::FontCollection::iconFamily,
// "Material Icons", the font the bundle carries) that the app shows, by
// name, so screens never spell out code points.
//
//   Icon{.icon = AppIcons::person, .size = 20}
//
// Each code point is the glyph's entry in the font's code-point table
// (Debian's fonts-material-design-icons-iconfont 6.7.0, the map in
// scss/_variables.scss), and each name is the table's own, so a glyph is
// looked up there by the name used here. Glyphs that point along the
// reading direction set matchTextDirection: they mirror in right-to-left
// languages. New glyphs go in alphabetical order.
#pragma once

#include "toolkit/paint/icon.h"

namespace quibs::AppIcons {

inline const toolkit::IconData add{.codePoint = 0xe145};
// A plus in a circle, drawn as an outline: make something new.
inline const toolkit::IconData add_circle_outline{.codePoint = 0xe148};
// Back in left-to-right text.
inline const toolkit::IconData arrow_back{.codePoint = 0xe5c4, .matchTextDirection = true};
// Sparkles: something picked for the user.
inline const toolkit::IconData auto_awesome{.codePoint = 0xe65f};
// A "blocked" sign: a circle with a slash.
inline const toolkit::IconData block{.codePoint = 0xe14b};
// A bookmark ribbon, filled: saved.
inline const toolkit::IconData bookmark{.codePoint = 0xe866};
// A bookmark ribbon drawn as an outline: not saved.
inline const toolkit::IconData bookmark_border{.codePoint = 0xe867};
// An A in a sun: the theme follows the system.
inline const toolkit::IconData brightness_auto{.codePoint = 0xe1ab};
// A beetle: report a problem.
inline const toolkit::IconData bug_report{.codePoint = 0xe868};
inline const toolkit::IconData camera_alt{.codePoint = 0xe3b0};
inline const toolkit::IconData celebration{.codePoint = 0xea65};
// A mast sending waves to both sides: stations.
inline const toolkit::IconData cell_tower{.codePoint = 0xebba};
inline const toolkit::IconData check{.codePoint = 0xe5ca};
inline const toolkit::IconData check_circle{.codePoint = 0xe86c};
// A speech bubble drawn as an outline: comments.
inline const toolkit::IconData chat_bubble_outline{.codePoint = 0xe0cb};
// Back in left-to-right text.
inline const toolkit::IconData chevron_left{.codePoint = 0xe5cb, .matchTextDirection = true};
// Forward in left-to-right text.
inline const toolkit::IconData chevron_right{.codePoint = 0xe5cc, .matchTextDirection = true};
inline const toolkit::IconData close{.codePoint = 0xe5cd};
// A cloud with an arrow going up into it.
inline const toolkit::IconData cloud_upload{.codePoint = 0xe2c3};
// A desktop screen: a computer's session.
inline const toolkit::IconData computer{.codePoint = 0xe30a};
// A C in a circle: a recording that belongs to someone.
inline const toolkit::IconData copyright{.codePoint = 0xe90c};
// A crescent moon: the dark theme.
inline const toolkit::IconData dark_mode{.codePoint = 0xe51c};
inline const toolkit::IconData delete_outline{.codePoint = 0xe92e};
// A screen beside a phone: signed-in devices.
inline const toolkit::IconData devices{.codePoint = 0xe1b1};
// A pencil: edit.
inline const toolkit::IconData edit{.codePoint = 0xe3c9};
// Cards stacked like a feed.
inline const toolkit::IconData dynamic_feed{.codePoint = 0xea14};
inline const toolkit::IconData error_outline{.codePoint = 0xe001};
inline const toolkit::IconData expand_less{.codePoint = 0xe5ce};
inline const toolkit::IconData expand_more{.codePoint = 0xe5cf};
// Two arrowheads pointing right: faster playback (media glyphs are not
// mirrored).
inline const toolkit::IconData fast_forward{.codePoint = 0xe01f};
// A heart, filled: liked.
inline const toolkit::IconData favorite{.codePoint = 0xe87d};
// A heart drawn as an outline: not liked.
inline const toolkit::IconData favorite_border{.codePoint = 0xe87e};
// An open folder: choose a file.
inline const toolkit::IconData folder_open{.codePoint = 0xe2c8};
// A sound wave: a quib.
inline const toolkit::IconData graphic_eq{.codePoint = 0xe1b8};
// Headphones: plays.
inline const toolkit::IconData headphones{.codePoint = 0xf01f};
inline const toolkit::IconData home{.codePoint = 0xe88a};
// An hourglass running out: wait a while (too many attempts).
inline const toolkit::IconData hourglass_empty{.codePoint = 0xe88b};
// A person with a tick, drawn filled: already followed.
inline const toolkit::IconData how_to_reg{.codePoint = 0xe174};
// A lower-case i in a ring: a note about what is shown.
inline const toolkit::IconData info_outline{.codePoint = 0xe88f};
// A tag crossed out: a tag without content.
inline const toolkit::IconData label_off{.codePoint = 0xe9b6};
// A globe: the interface language.
inline const toolkit::IconData language{.codePoint = 0xe894};
// A sun: the light theme.
inline const toolkit::IconData light_mode{.codePoint = 0xe518};
// A light bulb drawn as an outline: an idea.
inline const toolkit::IconData lightbulb_outline{.codePoint = 0xe90f};
inline const toolkit::IconData link{.codePoint = 0xe157};
inline const toolkit::IconData mail{.codePoint = 0xe158};
// A closed padlock: private.
inline const toolkit::IconData lock{.codePoint = 0xe897};
// An arrow leaving through a door, along the reading direction: sign out.
inline const toolkit::IconData logout{.codePoint = 0xe9ba, .matchTextDirection = true};
// A microphone: record.
inline const toolkit::IconData mic{.codePoint = 0xe029};
// A microphone struck through: no microphone to record from.
inline const toolkit::IconData mic_off{.codePoint = 0xe02b};
inline const toolkit::IconData more_horiz{.codePoint = 0xe5d3};
inline const toolkit::IconData more_vert{.codePoint = 0xe5d4};
// A musical note: a quib among other kinds of things.
inline const toolkit::IconData music_note{.codePoint = 0xe405};
// Lines of text.
inline const toolkit::IconData notes{.codePoint = 0xe26c};
// A bell drawn as an outline: notifications.
inline const toolkit::IconData notifications_none{.codePoint = 0xe7f5};
// A flag drawn as an outline: report.
inline const toolkit::IconData outlined_flag{.codePoint = 0xe16e};
// A painter's palette: the theme.
inline const toolkit::IconData palette{.codePoint = 0xe40a};
inline const toolkit::IconData pause{.codePoint = 0xe034};
inline const toolkit::IconData person{.codePoint = 0xe7fd};
// A person with a plus, drawn as an outline: follow.
inline const toolkit::IconData person_add_alt{.codePoint = 0xea4d};
// A person drawn as an outline: a profile.
inline const toolkit::IconData person_outline{.codePoint = 0xe7ff};
inline const toolkit::IconData play_arrow{.codePoint = 0xe037};
// A play triangle in a ring: autoplay.
inline const toolkit::IconData play_circle_outline{.codePoint = 0xe039};
// A radio set: a station.
inline const toolkit::IconData radio{.codePoint = 0xe03e};
// The marks of a single choice: chosen, and not chosen.
inline const toolkit::IconData radio_button_checked{.codePoint = 0xe837};
inline const toolkit::IconData radio_button_unchecked{.codePoint = 0xe836};
inline const toolkit::IconData refresh{.codePoint = 0xe5d5};
inline const toolkit::IconData search{.codePoint = 0xe8b6};
// A paper plane pointing along the reading direction.
inline const toolkit::IconData send{.codePoint = 0xe163, .matchTextDirection = true};
// A gear: settings.
inline const toolkit::IconData settings{.codePoint = 0xe8b8};
// Three dots joined by two lines, drawn filled: share.
inline const toolkit::IconData share{.codePoint = 0xe80d};
inline const toolkit::IconData shuffle{.codePoint = 0xe043};
// The shuffle arrows in a filled square: shuffle switched on.
inline const toolkit::IconData shuffle_on{.codePoint = 0xe9e1};
inline const toolkit::IconData skip_next{.codePoint = 0xe044};
inline const toolkit::IconData skip_previous{.codePoint = 0xe045};
// A phone: a phone's session.
inline const toolkit::IconData smartphone{.codePoint = 0xe32c};
// A robot's head: made by a machine.
inline const toolkit::IconData smart_toy{.codePoint = 0xf06c};
// A speedometer: playback speed.
inline const toolkit::IconData speed{.codePoint = 0xe9e4};
inline const toolkit::IconData stop{.codePoint = 0xe047};
// A box of text lines at the bottom of a screen: subtitles, a transcript.
inline const toolkit::IconData subtitles{.codePoint = 0xe048};
// A play button in front of stacked screens: subscriptions.
inline const toolkit::IconData subscriptions{.codePoint = 0xe064};
// A phone with a down arrow: an update.
inline const toolkit::IconData system_update{.codePoint = 0xe62a};
// A hash sign: a tag.
inline const toolkit::IconData tag{.codePoint = 0xe9ef};
// A loudspeaker struck through: no sound.
inline const toolkit::IconData volume_off{.codePoint = 0xe04f};
inline const toolkit::IconData wifi_off{.codePoint = 0xe648};

}  // namespace quibs::AppIcons
