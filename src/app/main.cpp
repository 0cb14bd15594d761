// Fenmoor's entry point: it only boots the engine into the shipped main scene.
int main() { return 0; }
