// SPDX-License-Identifier: GPL-3.0-or-later
#include "alert_identity.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace AlertIdentity {

std::optional<QString> ofPayload(const QByteArray &payload)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject notification = document.object();
    const QJsonValue groupKey = notification.value(QLatin1String("groupKey"));
    if (!groupKey.isString() || groupKey.toString().isEmpty())
        return std::nullopt;
    // The alerts in the order of their fingerprints: Alertmanager lists them in no fixed order.
    QStringList firing;
    for (const QJsonValue &alert : notification.value(QLatin1String("alerts")).toArray()) {
        const QJsonObject fields = alert.toObject();
        if (fields.value(QLatin1String("status")).toString() != QLatin1String("firing"))
            continue;
        firing.append(fields.value(QLatin1String("fingerprint")).toString() + u' ' +
                      fields.value(QLatin1String("startsAt")).toString());
    }
    firing.sort();
    // One line each, so that no two lists of different alerts read the same.
    const QString identified = groupKey.toString() + u'\n' + firing.join(u'\n');
    return QString::fromLatin1(
        QCryptographicHash::hash(identified.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace AlertIdentity
