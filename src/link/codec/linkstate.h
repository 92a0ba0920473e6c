#pragma once
// Process-wide link state shared by the reply decoders, the scheduler, the
// connection code and the search. UI thread only (the USB reader thread only
// hands reports over), so plain ints serve.
#include <cstdint>
#include <string>

enum ELinkKind : int {
    kLinkUsb = 0,
    kLinkCom = 1,
    kLinkNet = 2,
    kLinkGivenUp = 4, // the search's "tried everything"
};

extern int gOnline;                // 1 while a connection is up
extern int gLinkKind;              // current link (ELinkKind)
extern int gSessionLinkKind;       // link of the running connection
extern int gDeviceAnswered;        // 1 once the unit has acknowledged
extern std::uint8_t gRetryCount;   // resends since data last arrived
extern int gModeRecallPending;     // a user-mode recall waits for module 25
extern int gHideModeRecallPending; // a hidden-mode recall waits for module 24
extern int gUploadPending;         // an upload waits for its read-back of module 25
extern int gDisconnectPending;     // the disconnect request was queued
extern int gHidAckReceived;        // the USB decoder saw EE CC
extern int gHidNotConnected;       // the unit said it is not connected
extern std::string gDeviceIP;      // the unit's network address
extern int gDevicePort;            // its TCP port

constexpr const char* kDefaultDeviceIP = "127.0.0.1";
constexpr int kDefaultDevicePort = 8899;

// Back to the start values (tests run one connection after another).
void ResetLinkState();
