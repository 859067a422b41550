// What the crane's CAN frames say, as plain functions over tables of frames: a DS-406
// position from a PDO, a CANopen node's heartbeat and emergency, a J1939 identifier and one
// parameter of its group.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/live_input/canopen_frames.h"
#include "app/live_input/j1939_frames.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CanOpenFrames, ThePredefinedIdentifiersOfANode) {
    EXPECT_EQ(app::TransmitPdoCobId(1, 5), 0x185u);
    EXPECT_EQ(app::TransmitPdoCobId(2, 5), 0x285u);
    EXPECT_EQ(app::TransmitPdoCobId(4, 127), 0x4FFu);
    EXPECT_EQ(app::HeartbeatCobId(5), 0x705u);
    EXPECT_EQ(app::EmergencyCobId(5), 0x85u);
}

TEST(CanOpenFrames, APdoFieldIsLittleEndianWithItsSizeSignScaleAndOffset) {
    struct Case {
        Bytes payload;
        app::PdoField field;
        std::optional<double> value;
    };
    const Case cases[] = {
        // DS-406 position value: UNSIGNED32 at the start.
        {{0x10, 0x27, 0x00, 0x00}, {0x181, 0, 4, false, 1, 0}, 10000},
        {{0x10, 0x27, 0x00, 0x00}, {0x181, 0, 4, false, 0.001, 2}, 12},
        {{0xFF, 0xFF, 0xFF, 0xFF}, {0x181, 0, 4, false, 1, 0}, 4294967295.0},
        {{0xFF, 0xFF, 0xFF, 0xFF}, {0x181, 0, 4, true, 1, 0}, -1},
        // After a speed word, 24 bits signed.
        {{0x34, 0x12, 0x00, 0x80, 0xFF}, {0x181, 2, 3, true, 1, 0}, -32768},
        {{0x34, 0x12, 0x00, 0x80, 0xFF}, {0x181, 2, 3, false, 1, 0}, 0xFF8000},
        {{0x00, 0xFE}, {0x181, 1, 1, true, 0.5, 0}, -1},
        {{0x00, 0x00, 0x2C, 0x01}, {0x181, 2, 2, false, 0.1, 0}, 30},
        // A PDO too short for the field.
        {{0x01, 0x02, 0x03}, {0x181, 0, 4, false, 1, 0}, std::nullopt},
        {{0x01, 0x02, 0x03, 0x04}, {0x181, 2, 4, false, 1, 0}, std::nullopt},
        {{}, {0x181, 0, 1, false, 1, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto value = app::PdoValue(c.payload, c.field);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.field.byteOffset;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
    }
}

TEST(CanOpenFrames, HeartbeatStatesAndEmergencies) {
    using S = app::NmtState;
    const std::pair<Bytes, S> beats[] = {
        {{0x00}, S::BootUp},      {{0x04}, S::Stopped},  {{0x05}, S::Operational},
        {{0x85}, S::Operational},  // the toggle bit of node guarding
        {{0x7F}, S::PreOperational}, {{0x42}, S::Unknown}, {{}, S::Unknown}};
    for (const auto& [payload, state] : beats)
        EXPECT_EQ(app::HeartbeatState(payload), state) << int(payload.empty() ? -1 : payload[0]);

    const auto overheat =
        app::ReadEmergency(Bytes{0x10, 0x42, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00});
    ASSERT_TRUE(overheat);
    EXPECT_EQ(overheat->code, 0x4210);
    EXPECT_EQ(overheat->errorRegister, 0x09);
    EXPECT_FALSE(app::ReadEmergency(Bytes{0x10, 0x42}));

    const std::pair<std::uint16_t, const char*> classes[] = {
        {0x0000, "error reset"}, {0x1000, "generic error"},     {0x2310, "current"},
        {0x3120, "voltage"},     {0x4210, "temperature"},       {0x5000, "device hardware"},
        {0x6100, "device software"}, {0x8130, "communication"}, {0x8611, "monitoring"},
        {0x9000, "external error"},  {0xFF01, "device specific"}};
    for (const auto& [code, words] : classes) EXPECT_EQ(app::EmergencyClass(code), words) << code;
}

TEST(J1939Frames, TheIdentifierGivesGroupSenderAndPriority) {
    struct Case {
        std::uint32_t frameId;
        std::uint32_t pgn;
        int source, priority;
    };
    const Case cases[] = {
        // PDU2 (format 240 and up): the specific byte is part of the group.
        {0x18FEF100, 65265, 0x00, 6},
        {0x0CF00400, 61444, 0x00, 3},
        {0x18FEF1FE, 65265, 0xFE, 6},
        // PDU1: sent to one address (0x25 here); the group is the format byte alone.
        {0x18EA2500 | 0x17, 0xEA00, 0x17, 6},
        // The data page.
        {0x19FEF100, 0x1FEF1, 0x00, 6},
    };
    for (const Case& c : cases) {
        const auto id = app::ReadJ1939Id(c.frameId, true);
        ASSERT_TRUE(id);
        EXPECT_EQ(id->pgn, c.pgn) << std::hex << c.frameId;
        EXPECT_EQ(id->source, c.source) << std::hex << c.frameId;
        EXPECT_EQ(id->priority, c.priority) << std::hex << c.frameId;
    }
    EXPECT_FALSE(app::ReadJ1939Id(0x181, false));
}

TEST(J1939Frames, AParameterIsReadWhereItsDefinitionPlacesItOrSaysWhyNot) {
    using St = app::SpnStatus;
    struct Case {
        Bytes data;
        app::SpnField field;
        St status;
        double value;
    };
    const Bytes speed = {0xFF, 0x00, 0x19, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};  // 0x1900 at 2.1
    const Case cases[] = {
        // Wheel-based speed (SPN 84): 2.1, 16 bits, 1/256 km/h.
        {speed, {2, 1, 16, 1.0 / 256, 0}, St::Value, 25},
        // A byte with an offset: 0x7D × 1 - 125 = 0.
        {{0x7D}, {1, 1, 8, 1, -125}, St::Value, 0},
        // Two bits at 1.3: 01.
        {{0b11110111}, {1, 3, 2, 1, 0}, St::Value, 1},
        // Across bytes: 12 bits from 1.5.
        {{0xA0, 0x5B}, {1, 5, 12, 1, 0}, St::Value, 0x5BA},
        // 32 bits.
        {{0x40, 0x42, 0x0F, 0x00}, {1, 1, 32, 0.001, 0}, St::Value, 1000},
        // Not available and error indicators.
        {speed, {4, 1, 16, 1, 0}, St::NotAvailable, 0},
        {{0x00, 0xFE}, {1, 1, 16, 1, 0}, St::Error, 0},
        {{0xFE}, {1, 1, 8, 1, 0}, St::Error, 0},
        {{0xFF}, {1, 1, 8, 1, 0}, St::NotAvailable, 0},
        {{0b00001100}, {1, 3, 2, 1, 0}, St::NotAvailable, 0},
        {{0b00001000}, {1, 3, 2, 1, 0}, St::Error, 0},
        {{0x00, 0x00, 0x00, 0xFE}, {1, 1, 32, 1, 0}, St::Error, 0},
        // A one-bit flag has no indicators.
        {{0x01}, {1, 1, 1, 1, 0}, St::Value, 1},
    };
    for (const Case& c : cases) {
        const auto reading = app::ReadSpn(c.data, c.field);
        ASSERT_TRUE(reading) << c.field.startByte << "." << c.field.startBit;
        EXPECT_EQ(reading->status, c.status) << c.field.startByte << "." << c.field.startBit;
        if (c.status == St::Value) {
            EXPECT_DOUBLE_EQ(reading->value, c.value);
        }
    }
    // The data ends before the parameter does.
    EXPECT_FALSE(app::ReadSpn(Bytes{0x01, 0x02}, {2, 1, 16, 1, 0}));
    EXPECT_FALSE(app::ReadSpn(Bytes{0x01}, {1, 2, 8, 1, 0}));
}

}  // namespace
