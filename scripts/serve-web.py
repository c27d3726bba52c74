#!/usr/bin/env python3
"""Serves a folder of static files, the browser build of the game, on 127.0.0.1:

    serve-web.py FOLDER [--port PORT]

The port is a free one that the system chooses unless PORT is given. The address is printed
on a line of its own that begins with http://, as soon as the server listens; it then serves
until it is stopped (Ctrl+C or a signal). Nothing runs on the server: it sends the files as
they are, the WebAssembly as application/wasm (which lets the browser compile it while it
arrives), and tells the browser to ask again for every file at every visit, so that a page
opened after a rebuild never mixes an old file with new ones.
"""

import argparse
import functools
import http.server
import signal


class StaticFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".html": "text/html; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".woff2": "font/woff2",
        ".json": "application/json",
    }

    def end_headers(self):
        # Kept, but checked with the server before each use: a changed file comes anew, an
        # unchanged one as "not modified".
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *arguments):
        # One line for each request would bury the address; failures still show.
        if len(arguments) > 1 and str(arguments[1]).startswith(("4", "5")):
            super().log_message(format, *arguments)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build on 127.0.0.1.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    arguments = parser.parse_args()

    handler = functools.partial(StaticFiles, directory=arguments.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", arguments.port), handler)
    # A stop by signal ends the serving as Ctrl+C does; a second one finds it ending already.
    def stop(*_):
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        raise KeyboardInterrupt
    signal.signal(signal.SIGTERM, stop)
    host, port = server.server_address[:2]
    print(f"http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
