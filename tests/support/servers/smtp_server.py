"""An SMTP server for the tests: STARTTLS required before login, one account; every accepted
message is written to --out as N.eml, with N.json summing it up (sender, recipients, decoded
subject, text body, each attachment's name, type, disposition parameters and the file N-K.bin of its
bytes).

Prints the port it listens on (127.0.0.1) as its first line, then serves until killed or until
--lifetime seconds have passed.
"""
import argparse
import email
import email.policy
import json
import os
import socket
import ssl
import sys
import time

import logging

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    # A refused handshake is what some tests want; no traceback for it.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--login", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()

    class Handler:
        count = 0

        async def handle_DATA(self, server, session, envelope):
            Handler.count += 1
            n = Handler.count
            raw = envelope.original_content or envelope.content
            with open(os.path.join(args.out, f"{n}.eml"), "wb") as out:
                out.write(raw)
            message = email.message_from_bytes(raw, policy=email.policy.default)
            summary = {"from": envelope.mail_from, "to": envelope.rcpt_tos, "subject": str(message["subject"]),
                       "body": "", "attachments": []}
            for k, part in enumerate(message.walk()):
                if part.is_multipart():
                    continue
                if part.get_content_disposition() == "attachment":
                    data = part.get_payload(decode=True)
                    name = os.path.join(args.out, f"{n}-{k}.bin")
                    with open(name, "wb") as out:
                        out.write(data)
                    params = dict(part["Content-Disposition"].params)
                    summary["attachments"].append({"filename": part.get_filename(), "type": part.get_content_type(),
                                                   "size": params.get("size", ""), "bytes": len(data), "file": name,
                                                   "dates": [params.get(d, "") for d in ("creation-date", "modification-date", "read-date")]})
                elif part.get_content_type() == "text/plain":
                    summary["body"] = part.get_content()
            # The summary last: the test waits for it.
            with open(os.path.join(args.out, f"{n}.json.tmp"), "w") as out:
                json.dump(summary, out)
            os.rename(os.path.join(args.out, f"{n}.json.tmp"), os.path.join(args.out, f"{n}.json"))
            return "250 OK"

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == args.login.encode()
              and auth_data.password == args.password.encode())
        return AuthResult(success=ok, handled=False)

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    port = free_port()
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, tls_context=context,
                            require_starttls=True, auth_require_tls=True, auth_required=True,
                            authenticator=authenticate)
    controller.start()
    print(port, flush=True)
    try:
        time.sleep(args.lifetime)
    finally:
        controller.stop()


if __name__ == "__main__":
    sys.exit(main())
