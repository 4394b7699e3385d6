// Login-road requests.
#include "host/GameMidlet.h"
#include "platform/RMS.h"
#include "render/Display.h"
#include "service_golden.h"
#include "support/TestSupport.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace qel::test {
namespace {

// Checks the login requests byte by byte, against the device settings that canvas() plants in the
// slot before each case. Most cases compare with clientType(), which is written for exactly those
// settings, so the two must be changed together. S() looks up the catalogue at the call, once the
// slot is bound.
Service& S() {
  return Service::gI();
}

// Runs with a slot bound. The record "random" is stored as well because login reads it and fails
// without it.
void canvas() {
  auto& c = GameCanvas::st();
  c.w = 320;
  c.h = 240;
  c.isGPRS = true;
  c.isTouch = true;
  GameMidlet::st().clientAgent = "0";
  GameMidlet::st().userProvider = 0;
  GameMidlet::st().serverLogin = 3;
  RMS::saveRMS("random", encodeUtf8("123456781234"));
}

// The client type of the canvas above: zoom 1, Vietnamese.
Bytes clientType() {
  // In order: sub-command, a constant 1, zoom, GPRS flag, width 320 (0x140) and height 240 (0xF0),
  // keyboard and touch flags, an empty text, a zero byte, a zero int, language, provider, agent.
  return cat({bytes({-125, 1, 1, 1}), hx("00 00 01 40 00 00 00 F0"), bytes({0, 1}), hx("00 00"),
              bytes({0}), hx("00 00 00 00"), bytes({0}), hx("00 00 00 00"), utf("0")});
}

TEST(ServiceLogin, Golden) {
  // Declared ahead of the table run so that it lasts through all cases, as canvas() saves a record
  // for each of them.
  TempHome home;
  runGolden(
      {
          {"setClientType", [] { S().setClientType(); }, {{-29, clientType()}}},
          {"setClientType reads the slot at the call",
           [] {
             // These override canvas() after it has run. Each shows up in the expected bytes:
             // width 700 as 02 BC, keyboard and touch flags swapped to 1, 0, and provider -2 as FF
             // FF FF FE.
             GameCanvas::st().isGPRS = false;
             GameCanvas::st().isTouch = false;
             TField::st().isQwerty = true;
             GameMidlet::st().userProvider = -2;
             GameMidlet::st().clientAgent = "ag";
             GameCanvas::st().w = 700;
             S().setClientType();
           },
           {{-29,
             cat({bytes({-125, 1, 1, 0}), hx("00 00 02 BC 00 00 00 F0"), bytes({1, 0}), hx("00 00"),
                  bytes({0}), hx("00 00 00 00"), bytes({0}), hx("FF FF FF FE"), utf("ag")})}}},
          {"setClientType sends the language of the last switch",
           [] {
             // Only the byte ahead of the provider changes, from 0 to 1.
             mResources::st().languageID = 1;
             S().setClientType();
           },
           {{-29,
             cat({bytes({-125, 1, 1, 1}), hx("00 00 01 40 00 00 00 F0"), bytes({0, 1}), hx("00 00"),
                  bytes({0}), hx("00 00 00 00"), bytes({1}), hx("00 00 00 00"), utf("0")})}}},
          {"setClientType sends the zoom level",
           [] {
             // canvas() sets no zoom, so the level is put back to 1 after the call for the later
             // cases, whose expected bytes carry zoom 1.
             Display::setZoomLevel(2);
             S().setClientType();
             Display::setZoomLevel(1);
           },
           {{-29,
             cat({bytes({-125, 1, 2, 1}), hx("00 00 01 40 00 00 00 F0"), bytes({0, 1}), hx("00 00"),
                  bytes({0}), hx("00 00 00 00"), bytes({0}), hx("00 00 00 00"), utf("0")})}}},
          {"login queues the client type, then the login",
           [] { S().login("user", "pw", "2.0.2.5"); },
           {{-29, clientType()},
            {-29, cat({bytes({-127}), utf("user"), utf("pw"), utf("2.0.2.5"), hx("00 00 00 00"),
                       utf("123456781234"), hx("03 01")})}}},
          {"login quick play with the current server's byte",
           [] {
             // The server byte is the field before the final 01; -1 is written as FF.
             GameMidlet::st().serverLogin = -1;
             S().login("-1", "", "2.4.0");
           },
           {{-29, clientType()},
            {-29, cat({bytes({-127}), utf("-1"), hx("00 00"), utf("2.4.0"), hx("00 00 00 00"),
                       utf("123456781234"), hx("FF 01")})}}},
          {"requestForgetPass",
           [] { S().requestForgetPass("user"); },
           {{-29, cat({bytes({-122}), utf("user")})}}},
          // "Ánh": 3 characters, 4 bytes.
          {"createChar Vietnamese name",
           [] { S().createChar("Ánh", 1, 5); },
           {{-28, cat({bytes({-125}), hx("00 04 C3 81 6E 68"), bytes({1, 5})})}}},
          {"selectCharToPlay",
           [] { S().selectCharToPlay("An"); },
           {{-28, cat({bytes({-126}), utf("An")})}}},
          {"login with a too long password sends the client type alone",
           [] { S().login("u", std::string(70000, 'p'), "2.0.2.5"); },
           {{-29, clientType()}}},
      },
      canvas);
}

TEST(ServiceLogin, WithoutTheRecordRandomTheFailureReachesTheCaller) {
  TempHome home;
  Slot slot(0);
  SlotScope scope(slot);
  canvas();
  // canvas() has just stored the record, so it is removed here, before login looks for it.
  RMS::deleteRMS("random");
  EXPECT_THROW(S().login("user", "pw", "2.0.2.5"), GameError);
  // The client type was queued before login reached the missing record, so it stays in the queue
  // although the call threw.
  EXPECT_EQ(queued(), show({{-29, clientType()}}));
}

}  // namespace
}  // namespace qel::test
