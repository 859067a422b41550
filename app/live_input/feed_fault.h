// Why a source's reading is lost, as the operator reads it under the gauge: a few words in
// the program's language (Simplified Chinese, like its other texts). The full reason, with
// the source's address, goes to standard error.
#pragma once

#include <QString>

namespace app {

enum class FaultKind {
    Other,                    // "故障": a fault without a name of its own
    ConnectionLost,           // "连接中断"
    Refused,                  // "连接被拒": nobody listens at the port
    HostNotFound,             // "找不到主机"
    NoAnswer,                 // "无应答"
    NotAuthorised,            // "未获授权"
    CertificateUntrusted,     // "证书不可信"
    CertificateNameMismatch,  // "证书名称不符"
    CertificateExpired,       // "证书已过期"
    SubscriptionRefused,      // "订阅被拒"
    DeviceException,          // "设备异常 N": a Modbus exception reply with its code
    PublisherOffline,         // "发布方离线": the availability topic said offline
    InputEnded,               // "输入已结束": standard input or a device ended
    PortUnavailable,          // "串口不可用": a serial device missing, unplugged or taken
    BusUnavailable,           // "总线不可用": a CAN interface missing or failed
    HeartbeatLost,            // "心跳中断": a CANopen node's heartbeat stopped
    NodeStopped,              // "节点已停止": a CANopen node says it is stopped
    Emergency,                // "紧急报文 0xXXXX": a CANopen emergency with its code
    SignalError,              // "信号错误": a J1939 parameter marked as in error
    NodeOffline,              // "节点离线": a Sparkplug B edge node's death
    DeviceOffline,            // "设备离线": a Sparkplug B device's death
    SequenceBroken,           // "序号中断": a Sparkplug B node's messages went missing
};

struct FeedFault {
    FaultKind kind = FaultKind::Other;
    int code = 0;  // DeviceException: the exception code; Emergency: the emergency code
    bool operator==(const FeedFault&) const = default;
};

QString FaultWords(const FeedFault& fault);

}  // namespace app
