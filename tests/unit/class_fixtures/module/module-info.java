module fixtures.example {
}
