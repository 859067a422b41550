// Command line of liftview-render:
//   liftview-render gauge --value V [--min A] [--max B] [--unit U] [--caption C] --size WxH -o FILE
//   liftview-render intro --digit D --size WxH -o FILE
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

struct RenderRequest {
    enum class Kind { Gauge, Intro };
    Kind kind = Kind::Gauge;
    double value = 0;
    double minValue = 0;
    double maxValue = 100;
    QString unit = QStringLiteral("m");
    QString caption = QStringLiteral("高度");
    int digit = 3;
    long long width = 0;   // as given; checked when the surface is made
    long long height = 0;
    QString outputPath;
};

struct ParseResult {
    std::optional<RenderRequest> request;  // set when the command line is well formed
    std::string error;                     // what is wrong otherwise
};

ParseResult ParseRenderArgs(const std::vector<std::string>& args);
std::string RenderUsage();
