/*
 * Defines the link flags declared in the header, with their start values. ResetLinkState writes
 * the same values back, so a new flag needs its default in both places.
 */
#include "link/codec/linkstate.h"

int gOnline = 0;
int gLinkKind = kLinkCom;
int gSessionLinkKind = kLinkCom;
int gDeviceAnswered = 0;
std::uint8_t gRetryCount = 0;
int gModeRecallPending = 0;
int gHideModeRecallPending = 0;
int gUploadPending = 0;
int gDisconnectPending = 0;
int gHidAckReceived = 0;
int gHidNotConnected = 0;
std::string gDeviceIP = kDefaultDeviceIP;
int gDevicePort = kDefaultDevicePort;

void ResetLinkState()
{
    gOnline = 0;
    gLinkKind = kLinkCom;
    gSessionLinkKind = kLinkCom;
    gDeviceAnswered = 0;
    gRetryCount = 0;
    gModeRecallPending = 0;
    gHideModeRecallPending = 0;
    gUploadPending = 0;
    gDisconnectPending = 0;
    gHidAckReceived = 0;
    gHidNotConnected = 0;
    gDeviceIP = kDefaultDeviceIP;
    gDevicePort = kDefaultDevicePort;
}
