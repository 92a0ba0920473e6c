#pragma once
// Window-message vocabulary shared by every window of the program. The numeric
// ids are part of how pages, controls, the link and the main window talk, so
// they keep the values the message map was designed with.
#include <cstdint>

using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;

constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;

// WM_COMMAND notification code of a push-button click.
constexpr unsigned BN_CLICKED = 0;

// Controls → parent dialog.
constexpr UINT WM_DROPLIST_SELECT = WM_USER + 802;
constexpr UINT WM_SLIDER_MOVING = WM_USER + 9425;
constexpr UINT WM_SLIDER_MOVED = WM_USER + 9426;

// Pages, page bar, command channel and curve view → main window / page bar.
constexpr UINT WM_CURVE_BAND_CHANGED = WM_USER + 400;
constexpr UINT WM_CURVE_Q_CHANGED = WM_USER + 401;
constexpr UINT WM_DEVICE_ONLINE = WM_USER + 403;
constexpr UINT WM_DEVICE_DISCONNECTED = WM_USER + 404;
constexpr UINT WM_RECALL_MODE = WM_USER + 405;
constexpr UINT WM_UPLOAD_ALL = WM_USER + 406;
constexpr UINT WM_SHOW_UPDATING = WM_USER + 407;
constexpr UINT WM_RECALL_HIDE_MODE = WM_USER + 408;
constexpr UINT WM_UPLOAD_HIDE_DATA = WM_USER + 409;
constexpr UINT WM_SELECT_MIC_PAGE = WM_USER + 410;
constexpr UINT WM_SHOW_ACCESS_CODE = WM_USER + 411;
constexpr UINT WM_ACCESS_LEVEL1 = WM_USER + 412;
constexpr UINT WM_RECONNECT = WM_USER + 414;
constexpr UINT WM_MODE_LOADED = WM_USER + 415;
constexpr UINT WM_HIDE_MODE_LOADED = WM_USER + 416;
constexpr UINT WM_UPLOAD_DONE = WM_USER + 417;
constexpr UINT WM_ACCESS_LEVEL23 = WM_USER + 419;
constexpr UINT WM_SHOW_HIDDEN_PAGE = WM_USER + 420;
constexpr UINT WM_DISCONNECT = WM_USER + 421;
constexpr UINT WM_KEY_CONTROL_VALUE = WM_USER + 422;
constexpr UINT WM_HIDE_CONNECT_INFO = WM_USER + 423;

// WM_COMMAND packing: control id in the low word, notification code in the high word.
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) { return (WPARAM)((lo & 0xFFFFu) | ((hi & 0xFFFFu) << 16)); }
constexpr unsigned LOWORD(WPARAM w) { return (unsigned)(w & 0xFFFFu); }
constexpr unsigned HIWORD(WPARAM w) { return (unsigned)((w >> 16) & 0xFFFFu); }
