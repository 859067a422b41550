#include "app/live_input/feed_fault.h"

namespace app {

QString FaultWords(const FeedFault& fault) {
    switch (fault.kind) {
        case FaultKind::Other: return QStringLiteral("故障");
        case FaultKind::ConnectionLost: return QStringLiteral("连接中断");
        case FaultKind::Refused: return QStringLiteral("连接被拒");
        case FaultKind::HostNotFound: return QStringLiteral("找不到主机");
        case FaultKind::NoAnswer: return QStringLiteral("无应答");
        case FaultKind::NotAuthorised: return QStringLiteral("未获授权");
        case FaultKind::CertificateUntrusted: return QStringLiteral("证书不可信");
        case FaultKind::CertificateNameMismatch: return QStringLiteral("证书名称不符");
        case FaultKind::CertificateExpired: return QStringLiteral("证书已过期");
        case FaultKind::SubscriptionRefused: return QStringLiteral("订阅被拒");
        case FaultKind::DeviceException: return QStringLiteral("设备异常 %1").arg(fault.code);
        case FaultKind::PublisherOffline: return QStringLiteral("发布方离线");
        case FaultKind::InputEnded: return QStringLiteral("输入已结束");
        case FaultKind::PortUnavailable: return QStringLiteral("串口不可用");
        case FaultKind::BusUnavailable: return QStringLiteral("总线不可用");
        case FaultKind::HeartbeatLost: return QStringLiteral("心跳中断");
        case FaultKind::NodeStopped: return QStringLiteral("节点已停止");
        case FaultKind::Emergency:
            return QStringLiteral("紧急报文 0x") +
                   QStringLiteral("%1").arg(fault.code & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
        case FaultKind::SignalError: return QStringLiteral("信号错误");
        case FaultKind::NodeOffline: return QStringLiteral("节点离线");
        case FaultKind::DeviceOffline: return QStringLiteral("设备离线");
        case FaultKind::SequenceBroken: return QStringLiteral("序号中断");
    }
    return QStringLiteral("故障");
}

}  // namespace app
