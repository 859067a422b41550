<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>liftview::Gauge</name>
    <message>
        <source>waiting for a value</source>
        <translation>等待数据</translation>
    </message>
    <message>
        <source>live</source>
        <translation>实时</translation>
    </message>
    <message>
        <source>stale</source>
        <translation>过时</translation>
    </message>
    <message>
        <source>source lost</source>
        <translation>信号丢失</translation>
    </message>
    <message>
        <source>normal zone</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>warning zone</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>limit zone</source>
        <translation>超限</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <extracomment>The gauge&apos;s accessible description: %1 the target with its unit, %2 the reading&apos;s state, %3 its zone.</extracomment>
        <translation>%1，%2，%3</translation>
    </message>
    <message>
        <source>stale %1 s</source>
        <extracomment>On the value label, after the value: %1 whole seconds since the last value came.</extracomment>
        <translation>过时 %1 秒</translation>
    </message>
    <message>
        <source>stale, age unknown</source>
        <extracomment>On the value label, after the value: how old the last value is cannot be known.</extracomment>
        <translation>过时 时间未知</translation>
    </message>
    <message>
        <source>source lost: %1</source>
        <extracomment>On the value label: %1 why the source is lost, in the host&apos;s words.</extracomment>
        <translation>信号丢失：%1</translation>
    </message>
    <message>
        <source>normal</source>
        <extracomment>On the value label, before the value.</extracomment>
        <translation>正常</translation>
    </message>
    <message>
        <source>warning</source>
        <extracomment>On the value label, before the value: the value lies past a warning threshold.</extracomment>
        <translation>警告</translation>
    </message>
    <message>
        <source>limit</source>
        <extracomment>On the value label, before the value: the value lies at or past a limit.</extracomment>
        <translation>超限</translation>
    </message>
</context>
</TS>
